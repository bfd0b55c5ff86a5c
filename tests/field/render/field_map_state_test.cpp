/*
 * Small meshes and their settings are written into a game folder, loaded as field maps, and
 * checked through the state that loading leaves in globals and through the pixels that a pass
 * draws. The fixture prepares the files, and a test can write them again before it loads, because
 * the settings are read at that moment. Tests of drawing switch off the parts they don't need, aim
 * the camera, choose a pass in the global FieldPass and count red pixels on the captured screen.
 */
#include <gmock/gmock.h>

#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/mesh/skinning/skinning.h"
#include "device/support/graphics_test.h"
#include "field/format/xfile_extend.h"
#include "field/render/field_effect.h"
#include "field/render/field_frame.h"
#include "field/render/field_map.h"
#include "field/render/field_pass.h"
#include "field/render/offscreen_reach.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "platform/gfx/scoped.h"

namespace {

constexpr uint32_t red = 0xFFFF0000;

/// Two flat ponds at a height of -2, a pocket part, a part seen only in reflections, and a part with frames.
std::string PartsFile() {
  mesh::MeshData data;
  data.name = "parts";
  // The sizes are full edge lengths: a tile centred at y = -2 reaches from -2.005 to -1.995, which
  // is where the expected water height comes from.
  const formats::Shape tile = formats::box({2, 0.01f, 2});
  // The last argument of add is an index into data.materials below, so the order of the parts and
  // of the materials must stay in step.
  data.mesh = formats::MeshBuilder()
                  .add(tile, math::Matrix::translation({-3, -2, 0}), 0)
                  .add(tile, math::Matrix::translation({3, -2, 4}), 1)
                  .add(tile, math::Matrix::translation({0, 1, 0}), 2)
                  .add(formats::box({2, 2, 2}), {}, 3)
                  .add(tile, math::Matrix::translation({0, 3, 0}), 4)
                  .finish();
  const gfx::Material white{.diffuse = {1, 1, 1, 1}, .emissive = {1, 1, 1, 1}};
  data.materials = {{"pond_a", white, "red.png"},
                    {"pond_b", white, "red.png"},
                    {"pocket", white, "red.png"},
                    {"mirage", white, "red.png"},
                    {"flicker", white, "lava10.png"}};
  mesh::Frame root{"parts", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  return formats::write_mesh_file({std::move(root), {}});
}

class FieldMapState : public GraphicsTest {
 protected:
  FieldMapState() : GraphicsTest({64, 64}) {
    WritePicture("mesh\\red.png", platform::Image({2, 2}, red));
    // The settings give "flicker" three frames, counted up from the number in its texture's name,
    // so lava10 needs lava11 and lava12 beside it.
    for (const char* frame : {"mesh\\lava10.png", "mesh\\lava11.png", "mesh\\lava12.png"})
      WritePicture(frame, platform::Image({2, 2}, red));
    folder.write("mesh\\parts.x", PartsFile());
    folder.write("mesh\\parts.txt",
                 "@material pond_a @reflect\r\n@material pond_b @reflect\r\n@material pocket @blend alpha @poket\r\n"
                 "@material mirage @reflect_caster 1\r\n@material flicker @anime 3 1\r\n");
  }

  // The settings come from the text file beside the mesh and must be loaded first, as Load takes
  // them. A failure is reported with EXPECT, since ASSERT can't be used in a function that returns
  // a value; the caller then still gets a map.
  Ref<CFieldMap> Loaded() {
    auto map = MakeRef<CFieldMap>();
    const auto extend = LoadXFileExtend("mesh\\parts.x");
    EXPECT_TRUE(CFieldMap::Load(*map, "mesh\\parts.x", extend.get(), nullptr, false)) << folder.log();
    return map;
  }

  /// An unlit view of the origin from the eye, on a cleared screen.
  static void LookAtOrigin(math::Vector3 eye) {
    D3D_SetViewMatrix(eye, {0, 0, 0}, {0, 1, 0});
    // The view angle is 1 radian, so on the 64 pixel screen one unit at distance d covers 32 /
    // tan(0.5) / d, about 58.6 / d, pixels. The pixel positions in the tests follow from this.
    D3D_SetProjectionMatrix(1, 1, 1, 100);
    D3D_UpdateScreenTransform();
    D3D_State().lighting = false;
    ClearScreen();
  }

  // Finds the drawable parts by the name of their material. The pointers lead into the map's
  // model, so the map must outlive them; if two parts share a name, the one visited last is kept.
  std::map<std::string, SModelSubset*> Subsets(CFieldMap& map) {
    std::map<std::string, SModelSubset*> subsets;
    map.model->ForEachSubset(
        [&](CModel&, D3DFrame&, D3DMesh* container, SModelSubset* subset, ModelContext) {
          if (subset && !subset->vertices.empty()) subsets[container->materials[subset->subset].name] = subset;
          return 1;
        },
        nullptr);
    return subsets;
  }
};

// The inner block ends the second map while the first still lives, and the shared images and
// effect must survive that. They go when the outer block ends the first.
TEST_F(FieldMapState, TheFirstMapSetsUpWhatAllShareAndTheLastTearsItDown) {
  {
    const Ref<CFieldMap> first = Loaded();
    EXPECT_NE(FieldRenderFlags & material_flag::reflect, 0u);
    FieldImages.reflect = D3D_CreateTexture({16, 16}, TextureUsage::RenderTarget, gfx::Format::Unknown, Pool::Default);
    // The fixture writes no such shader, yet the slot is expected to be filled, which is enough to
    // see whether it is emptied later.
    LoadFieldEffect("shader\\missing");
    {
      const Ref<CFieldMap> second = MakeRef<CFieldMap>();
      EXPECT_TRUE(FieldImages.reflect);
    }
    EXPECT_TRUE(FieldImages.reflect);
    EXPECT_TRUE(FieldEffectSlot);
  }
  EXPECT_FALSE(FieldImages.reflect);
  EXPECT_FALSE(FieldEffectSlot);
  // A leftover flag, set while no map exists, shows that the next first map starts again from
  // zero.
  FieldRenderFlags = 0x20;
  const Ref<CFieldMap> fresh = MakeRef<CFieldMap>();
  EXPECT_EQ(FieldRenderFlags, 0u);
  EXPECT_EQ(FieldMapList.front(), fresh.get());
}

TEST_F(FieldMapState, MaterialsGatherTheWaterAndTakeWhatTheirPartsNeed) {
  const Ref<CFieldMap> map = Loaded();
  // Two flat ponds at -2: the water lies there, between their middles.
  EXPECT_FLOAT_EQ(WaterPoint.y, -2.005f);
  // The middles are at x = -3 and 3 and at z = 0 and 4, which gives 0 and 2.
  EXPECT_FLOAT_EQ(WaterPoint.x, 0);
  EXPECT_FLOAT_EQ(WaterPoint.z, 2);
  EXPECT_EQ(WaterNormal, (math::Vector3{0, 1, 0}));
  auto subsets = Subsets(*map);
  // A pocket is drawn as copy whatever its file says.
  EXPECT_EQ(subsets.at("pocket")->blend, blend_code::copy);
  EXPECT_NE(FieldRenderFlags & material_flag::pocket, 0u);
  // Frames are named after the texture: lava10, lava11, lava12.
  const auto& frames = subsets.at("flicker")->extend->animeFrames;
  // ASSERT stops the test here if the count is wrong, because frames[2] is read below.
  ASSERT_THAT(frames, testing::SizeIs(3));
  for (const auto& frame : frames) EXPECT_TRUE(frame);
  EXPECT_THAT(frames[2]->FileName(), testing::EndsWith("lava12.png"));
  // Every part has colours now, for the see-through fade and the effects.
  map->model->ForEachSubset(
      [](CModel&, D3DFrame&, D3DMesh* container, SModelSubset*, ModelContext) {
        if (container) {
          EXPECT_TRUE(container->mesh.layout().has(gfx::Attribute::Diffuse));
        }
        return 1;
      },
      nullptr);
}

TEST_F(FieldMapState, APartSeenOnlyInReflectionsIsLeftOutOfTheMainImage) {
  const Ref<CFieldMap> map = Loaded();
  const velmo::graphic::scene_state_t scene;
  LookAtOrigin({0, 8, -8});
  auto subsets = Subsets(*map);
  // With the other parts switched off, a red pixel can come from "mirage" alone.
  for (auto& [name, subset] : subsets)
    if (name != "mirage") subset->blend = blend_code::none;
  FieldPass = field_pass::main;
  DrawFieldPass(map.get());
  EXPECT_EQ(CountPixels(CaptureScreen(), {0, 0, 64, 64}, red), 0);
  FieldPass = field_pass::reflection;
  // Turning the projection upside down reverses the winding of triangles on the screen, as a
  // mirrored view does, so the pass gets the orientation a reflection has.
  D3D_State().projection.m[1][1] = -D3D_State().projection.m[1][1];
  DrawFieldPass(map.get());
  // The box is about 11.3 units away, where a unit covers 5.2 pixels. It fills roughly 10 by 15
  // pixels, so 100 leaves some room.
  EXPECT_GT(CountPixels(CaptureScreen(), {0, 0, 64, 64}, red), 100);
  FieldPass = field_pass::main;
}

TEST_F(FieldMapState, OnlyWaterWithAReflectionOrAViewUnderItIsLeftOutOfTheOffscreenImages) {
  // This replaces the fixture's settings and must come before Loaded. Pond_a now has a reflection;
  // pond_b is water with neither a reflection nor a view under it.
  folder.write("mesh\\parts.txt", "@material pond_a @reflect\r\n@material pond_b @water 0.06 0\r\n");
  const Ref<CFieldMap> map = Loaded();
  const velmo::graphic::scene_state_t scene;
  auto subsets = Subsets(*map);
  for (auto& [name, subset] : subsets)
    if (name != "pond_a" && name != "pond_b") subset->blend = blend_code::none;
  ASSERT_EQ(subsets.at("pond_b")->flags & (material_flag::water | material_flag::under_water), material_flag::water);
  // Draws one pass and tells whether red appears in the left and in the right half. Pond_a lies at
  // x = -3 and pond_b at x = 3, so the pair stands for the two ponds in that order.
  const auto drawn = [&](uint32_t pass) {
    LookAtOrigin({0, 8, -8});
    FieldPass = pass;
    DrawFieldPass(map.get());
    FieldPass = field_pass::main;
    const platform::Image screen = CaptureScreen();
    return std::pair(CountPixels(screen, {0, 0, 32, 64}, red) > 0, CountPixels(screen, {32, 0, 64, 64}, red) > 0);
  };
  EXPECT_EQ(drawn(field_pass::main), std::pair(true, true));
  EXPECT_EQ(drawn(field_pass::under_water), std::pair(false, true));
}

TEST_F(FieldMapState, AnEvenlyLitPartOfASkinnedMeshKeepsFacingTheLight) {
  mesh::MeshData data;
  data.name = "lamp";
  data.mesh = formats::MeshBuilder().add(formats::box({1, 1, 1}), {}, 0).finish();
  data.materials = {{"lamp", {.diffuse = {1, 1, 1, 1}}, "red.png"}};
  mesh::Bone bone{.frame = "lamp"};
  // Each vertex hangs on the single bone with its full weight, so the mesh counts as skinned
  // though nothing bends it.
  for (uint32_t vertex = 0; vertex < data.mesh.vertex_count(); ++vertex) {
    bone.vertices.push_back(vertex);
    bone.weights.push_back(1);
  }
  data.skin = mesh::SkinInfo({bone}, data.mesh.vertex_count());
  mesh::Frame root{"lamp", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  folder.write("mesh\\lamp.x", formats::write_mesh_file({std::move(root), {}}));
  folder.write("mesh\\lamp.txt", "@material lamp @normal_light\r\n");
  auto map = MakeRef<CFieldMap>();
  const auto extend = LoadXFileExtend("mesh\\lamp.x");
  ASSERT_TRUE(CFieldMap::Load(*map, "mesh\\lamp.x", extend.get(), nullptr, false)) << folder.log();

  D3DMesh* lamp = nullptr;
  map->model->ForEachSubset(
      [&](CModel&, D3DFrame&, D3DMesh* container, SModelSubset*, ModelContext) { return lamp = container, 1; },
      nullptr);
  ASSERT_TRUE(lamp && lamp->skin);
  const velmo::graphic::scene_state_t scene;
  // The light shines straight down, so a normal that faces it is {0, 1, 0}.
  D3D_State().lights[0] = {.enabled = true, .light = {.direction = {0, -1, 0}}};
  // Draws the map first and then reads the normals back from the mesh, so it tests what the
  // drawing left there.
  const auto faces_the_light = [&] {
    LookAtOrigin({0, 4, -4});
    D3D_State().lights[0].enabled = true;
    DrawFieldPass(map.get());
    const auto normals = lamp->mesh.read<gfx::Attribute::Normal>();
    for (size_t vertex = 0; vertex < normals.size(); ++vertex) {
      if (normals[vertex] != math::Vector3{0, 1, 0}) return false;
    }
    return true;
  };
  EXPECT_TRUE(faces_the_light());
  // Skinning between the two draws must not leave the part with other normals: the second draw has
  // to end with them facing the light again.
  ASSERT_EQ(SkinNow(*lamp), platform::Result::Ok);
  EXPECT_TRUE(faces_the_light());
}

TEST_F(FieldMapState, AReflectionWithoutAnEnvironmentClearsToBlack) {
  // The map has to stay alive although it isn't passed to DrawFieldMap: the end of the last map
  // would release the reflection image.
  const Ref<CFieldMap> map = Loaded();
  FieldImages.reflect = D3D_CreateTexture({16, 16}, TextureUsage::RenderTarget, gfx::Format::Unknown, Pool::Default);
  // Red beforehand, so that black afterwards proves the image was cleared.
  FieldImages.reflect->ColorFill(red);
  const velmo::graphic::scene_state_t scene;
  D3D_SetViewMatrix({0, 8, -8}, {0, 0, 0}, {0, 1, 0});
  D3D_SetProjectionMatrix(1, 1, 1, 100);
  // Without an environment there is no field effect to read it; drawn all the same, it is cleared to black.
  const gfx::Scoped unread(DrawUnreadOffscreenImages, true);
  DrawFieldMap(nullptr, nullptr, std::nullopt, nullptr);
  const platform::Image reflected = FieldImages.reflect->Texture()->read();
  EXPECT_TRUE(PixelIs(reflected, {0, 0}, argb::black));
}

/// Seen from above: a window, a clip part, over a smaller stone of a cellar floor, and a second stone that no window
/// shows.
std::string CellarFile() {
  mesh::MeshData data;
  data.name = "cellar";
  const formats::Shape stone = formats::box({1, 0.01f, 1});
  // Both stones share material 1 and so belong to one part. Hiding the second therefore has to
  // work by pixel, not by leaving out a part.
  data.mesh = formats::MeshBuilder()
                  .add(formats::box({2, 0.01f, 2}), math::Matrix::translation({0, 1, 0}), 0)
                  .add(stone, {}, 1)
                  .add(stone, math::Matrix::translation({-3, 0, 0}), 1)
                  .finish();
  const gfx::Material white{.diffuse = {1, 1, 1, 1}, .emissive = {1, 1, 1, 1}};
  data.materials = {{"window", white, "green.png"}, {"floor", white, "red.png"}};
  mesh::Frame root{"cellar", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  return formats::write_mesh_file({std::move(root), {}});
}

TEST_F(FieldMapState, APocketIsSeenOnlyThroughTheClipPartsOverIt) {
  WritePicture("mesh\\green.png", platform::Image({2, 2}, 0xFF00FF00));
  folder.write("mesh\\cellar.x", CellarFile());
  folder.write("mesh\\cellar.txt", "@material window @clip\r\n@material floor @poket\r\n");
  const auto map = MakeRef<CFieldMap>();
  const auto extend = LoadXFileExtend("mesh\\cellar.x");
  ASSERT_TRUE(CFieldMap::Load(*map, "mesh\\cellar.x", extend.get(), nullptr, false)) << folder.log();
  // The mask may hold several bits, and comparing with the mask itself asks for them all, where a
  // test against zero would accept one.
  EXPECT_EQ(FieldRenderFlags & material_flag::needs_stencil, material_flag::needs_stencil);
  const velmo::graphic::scene_state_t scene;
  // The eye is moved slightly off the vertical, because a view straight down would be parallel to
  // the up vector and leave the camera's sideways axis undefined.
  LookAtOrigin({0, 10, -0.01f});
  UpdateModelLayerMax();
  FieldPass = field_pass::main;
  DrawFieldPass(map.get());
  const platform::Image seen = CaptureScreen();
  SaveShot(seen, "pocket");
  // The window's square spans pixels 26 to 38, the stone under it 29 to 35: the stone shows, the window leaves the
  // image as it was, and the stone to the left stays hidden.
  EXPECT_TRUE(RegionIs(seen, {30, 30, 34, 34}, red));
  EXPECT_TRUE(RegionIs(seen, {26, 26, 28, 38}, argb::black));
  // The second stone's middle is 3 units to the left at distance 10, about 17.6 pixels from the
  // centre, so it would cover pixels 11.5 to 17.3, inside this region.
  EXPECT_TRUE(RegionIs(seen, {8, 26, 20, 38}, argb::black));
  EXPECT_EQ(CountPixels(seen, {0, 0, 64, 64}, 0xFF00FF00), 0);
}
}  // namespace
