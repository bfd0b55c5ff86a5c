/*
 * Loads small generated mesh files as models and field maps, and checks their subset records,
 * bounds, draw passes and water values. Loading matches each material with a block of the
 * extension text and stores the result in the subsets, which the draw functions then pick by blend
 * and layer. The list of models, the layer maxima, the preparation hook and the device state are
 * global. Tests therefore let their models go at the end of a scope and put changed globals back.
 */
#include "field/model/model.h"

#include <gmock/gmock.h>

#include "base/settings/options.h"
#include "device/graphics/camera.h"
#include "device/support/graphics_test.h"
#include "field/format/xfile_extend.h"
#include "field/render/field_map.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "platform/gfx/vertices.h"

namespace {

using math::Vector3;
using platform::Result;

// Alpha is in the highest byte, followed by red, green and blue.
constexpr uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;

/// A 2-unit box of two subsets: "stone" with a texture, and "pond" without.
std::string BoxFile(std::string_view frame_name = "box") {
  mesh::MeshData data;
  data.name = "boxmesh";
  // Subset 0 is the large box around the origin. Subset 1 is a 1-unit box centred 2 units above
  // it, so it spans y from 1.5 to 2.5 in the mesh.
  data.mesh = formats::MeshBuilder()
                  .add(formats::box({2, 2, 2}), {}, 0)
                  .add(formats::box({1, 1, 1}), math::Matrix::translation({0, 2, 0}), 1)
                  .finish();
  mesh::Material stone{.name = "stone", .texture = "stone01.png"};
  mesh::Material pond{.name = "pond"};
  data.materials = {stone, pond};
  // The frame lifts the whole mesh by 1, so in the model the large box spans y from 0 to 2 and the
  // small one from 2.5 to 3.5. The bounds test depends on these numbers.
  mesh::Frame root{std::string(frame_name), math::Matrix::translation({0, 1, 0}), {}, {}};
  root.meshes.push_back(std::move(data));
  return formats::write_mesh_file({std::move(root), {}});
}

// Prepares one box file with its extension text, and a load context that refers to both. The
// context holds only a bare pointer to the extension, which the fixture owns for the length of the
// test.
class ModelTest : public GraphicsTest {
 protected:
  ModelTest() : GraphicsTest({64, 64}) {
    WritePicture("mesh\\stone01.png", platform::Image({2, 2}, red));
    folder.write("mesh\\box.x", BoxFile());
    // One block names a material and the other a texture, in another case than the mesh file does,
    // so both ways of matching are used. The text must be written before the extension is loaded
    // below.
    folder.write("mesh\\box.txt",
                 "@material pond @blend alpha @layer 2 @poket @reflect\r\n"
                 "@texture STONE01.PNG @blend add @layer 5 @zbias 3\r\n");
    extend = LoadXFileExtend("mesh\\box.x");
    context.extension = extend.get();
    // These look at the matching alone; a field map loaded before puts the renderer's preparation in place.
    PrepareMaterialHook = nullptr;
  }
  // Takes away a hook that a test has set, so it doesn't act on the models of the next test.
  ~ModelTest() override { PrepareMaterialHook = nullptr; }

  // Each call makes a new model, but models of one file share their data unless unique is set. A
  // failed load is reported with the log, and the model is still returned.
  Ref<CModel> Loaded(bool unique = false) {
    auto model = MakeRef<CModel>();
    EXPECT_EQ(model->Load("mesh\\box.x", context, unique), Result::Ok) << folder.log();
    return model;
  }

  // Collects the subsets in the order of the walk. They are bare pointers, so the model has to
  // stay alive while the list is used.
  static std::vector<SModelSubset*> Subsets(CModel& model) {
    std::vector<SModelSubset*> subsets;
    model.ForEachSubset(
        [&](CModel&, D3DFrame&, D3DMesh*, SModelSubset* subset, ModelContext) {
          // The walk may pass a null subset, which is left out. Returning 1 lets the walk go on to
          // the next one.
          if (subset) subsets.push_back(subset);
          return 1;
        },
        nullptr);
    return subsets;
  }

  std::unique_ptr<CXFileExtend> extend;
  SFieldLoadContext context;
};

TEST_F(ModelTest, MaterialsTakeTheirBlocksByNameOrTexture) {
  const Ref<CModel> model = Loaded();
  const auto subsets = Subsets(*model);
  ASSERT_EQ(subsets.size(), 2u);
  const SModelSubset& stone = *subsets[0];
  EXPECT_EQ(stone.blend, blend_code::add);
  EXPECT_EQ(stone.layer, 5);
  EXPECT_EQ(stone.flags, material_flag::defaults);
  ASSERT_TRUE(stone.extend);
  EXPECT_EQ(stone.extend->zBias, 3);
  EXPECT_EQ(stone.extend->blend, blend_code::add);
  // Six faces with four corners each: the faces don't share vertices.
  EXPECT_EQ(stone.vertices.size(), 24u);
  EXPECT_EQ(stone.center, Vector3{});

  // The depth buffer has stencil bits and the device shader model 3.
  const SModelSubset& pond = *subsets[1];
  EXPECT_EQ(pond.blend, blend_code::alpha);
  EXPECT_EQ(pond.flags,
            material_flag::pocket | material_flag::reflect | material_flag::caster | material_flag::receiver);
  // The centre is in the space of the mesh, without the frame's lift of 1. With it, y would be 3.
  EXPECT_EQ(pond.center, (Vector3{0, 2, 0}));

  // The highest layer is kept for each blend, and -1 means that no subset uses that blend.
  EXPECT_EQ(GetModelLayerMax(blend_code::add), 5);
  EXPECT_EQ(GetModelLayerMax(blend_code::alpha), 2);
  EXPECT_EQ(GetModelLayerMax(blend_code::copy), -1);
  EXPECT_EQ(model->baseTransform, math::Matrix::translation({0, 1, 0}));

  const SModelBounds* bounds = model->Bounds();
  ASSERT_TRUE(bounds);
  // Unlike the subset centres, the bounds include the frame's lift: y runs from the bottom of the
  // large box at 0 to the top of the small one at 3.5.
  EXPECT_EQ(bounds->boxMin, (Vector3{-1, 0, -1}));
  EXPECT_EQ(bounds->boxMax, (Vector3{1, 3.5f, 1}));
  // Half the diagonal of a box of 2 by 3.5 by 2: the root of 20.25 is 4.5, and its half is 2.25.
  EXPECT_FLOAT_EQ(bounds->radius, 0.5f * std::sqrt(4 + 3.5f * 3.5f + 4));
}

TEST_F(ModelTest, SubsetsReachVerticesPastSixteenBits) {
  // A square whose corners come after 70000 vertices that no face uses.
  std::vector<gfx::LitVertex> vertices(70000, {{0, 0, 0}, {0, 1, 0}, 0, 0});
  // The corners get the indices 70000 to 70003, which are above 65535, the largest 16-bit value.
  // Cut to 16 bits, 70000 would turn into 4464 and mean one of the unused vertices.
  for (const Vector3 corner : {Vector3{2, 0, 2}, Vector3{2, 0, 6}, Vector3{6, 0, 6}, Vector3{6, 0, 2}})
    vertices.push_back({corner, {0, 1, 0}, 0, 0});
  mesh::MeshData data;
  data.name = "far";
  data.mesh = mesh::Mesh(gfx::VertexBuffer(gfx::VertexView(vertices)),
                         {{{70000, 70001, 70002}, 0}, {{70000, 70002, 70003}, 0}});
  data.materials = {mesh::Material{.name = "far"}};
  mesh::Frame root{"far", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  folder.write("mesh\\far.x", formats::write_mesh_file({std::move(root), {}}));

  const auto model = MakeRef<CModel>();
  ASSERT_EQ(model->Load("mesh\\far.x", context, false), Result::Ok) << folder.log();
  const SModelSubset& far = *Subsets(*model).at(0);
  // Each used vertex is listed once, although both faces share 70000 and 70002, and the unused
  // ones are left out.
  EXPECT_EQ(far.vertices, (std::vector<uint32_t>{70000, 70001, 70002, 70003}));
  // The middle of the square. Had the unused vertices at the origin counted, the centre would be
  // pulled towards it.
  EXPECT_EQ(far.center, (Vector3{4, 0, 4}));
}

TEST_F(ModelTest, WithoutShadersOrStencilTheirFlagsGo) {
  // Shaders are off only during the load, and the flag is still missing after they are back on:
  // the decision falls at load time and stays in the record.
  ShaderEnable = 0;
  const Ref<CModel> model = Loaded();
  ShaderEnable = 1;
  EXPECT_EQ(Subsets(*model)[1]->flags & material_flag::reflect, 0u);
  // The pocket flag does not depend on shaders and stays.
  EXPECT_NE(Subsets(*model)[1]->flags & material_flag::pocket, 0u);
}

TEST_F(ModelTest, WithoutAnExtensionEveryMaterialTakesTheDefaults) {
  context.extension = nullptr;
  const Ref<CModel> model = Loaded();
  for (const SModelSubset* subset : Subsets(*model)) {
    EXPECT_EQ(subset->blend, blend_code::copy);
    EXPECT_EQ(subset->flags, material_flag::defaults);
    // The extension record exists even without a block, with its device states unset, so it can be
    // read without a null check here.
    EXPECT_EQ(subset->extend->zEnable, unset_device_state);
  }
}

TEST_F(ModelTest, ModelsOfOneFileShareItUnlessUnique) {
  const Ref<CModel> first = Loaded();
  const Ref<CModel> second = Loaded();
  EXPECT_EQ(first->data, second->data);
  EXPECT_EQ(first->Bounds(), second->Bounds());

  const Ref<CModel> unique = Loaded(true);
  ASSERT_NE(unique->data, first->data);
  // A duplicate has records of its own, but finds its meshes prepared, so its bounds hold nothing and reach everywhere.
  EXPECT_NE(Subsets(*unique)[0], Subsets(*first)[0]);
  EXPECT_EQ(Subsets(*unique)[0]->blend, blend_code::add);
  EXPECT_FALSE(std::isfinite(unique->Bounds()->radius));
  EXPECT_TRUE(unique->IsVisible());
}

// Leaving the inner scope drops the only reference, which takes the model off the list. The layer
// maximum for its blend then goes back to -1 and does not keep the old 5.
TEST_F(ModelTest, TheLastModelOfABlendTakesItsLayersAlong) {
  {
    const Ref<CModel> model = Loaded();
    EXPECT_EQ(ModelList.size(), 1u);
  }
  EXPECT_TRUE(ModelList.empty());
  EXPECT_EQ(GetModelLayerMax(blend_code::add), -1);
}

TEST_F(ModelTest, AFailedLoadLeavesNoData) {
  auto model = MakeRef<CModel>();
  EXPECT_TRUE(failed(model->Load("mesh\\missing.x", context, false)));
  EXPECT_EQ(model->data, nullptr);
}

TEST_F(ModelTest, ASharedClockNeverRunsBackwards) {
  const Ref<CModel> model = Loaded();
  model->flags |= CModel::shared_clock_flag;
  model->time = 5;
  ModelClock = 3;
  // With the shared clock, the time is taken from ModelClock: 5 becomes 3, and the elapsed second
  // passed in has no effect.
  model->Animate(1, nullptr);
  EXPECT_EQ(model->time, 3);
  ModelClock = 0;
  model->flags &= ~CModel::shared_clock_flag;
  model->speed = 2;
  model->Animate(0.5, nullptr);
  // On its own clock the model adds the elapsed time multiplied by its speed: 3 + 0.5 * 2 = 4.
  EXPECT_EQ(model->time, 4);
}

/// Looks at the box from 10 units away along z.
struct Passes : ModelTest {
  // The base fixture has set up the graphics by now. The screen transform is updated last, once
  // both matrices are in place.
  Passes() {
    D3D_SetViewMatrix({0, 1, -10}, {0, 1, 0}, {0, 1, 0});
    D3D_SetProjectionMatrix(0.8f, 1, 1, 100);
    D3D_UpdateScreenTransform();
  }

  /// Draws through the hooks only, and lists what was drawn.
  std::vector<std::string> Drawn(const std::vector<Ref<CModel>>& models, bool sorted, int32_t blend,
                                 int32_t layer = all_layers) {
    // Each entry is the position of the model in the given list and its subset number, so "1:0" is
    // subset 0 of the second model.
    std::vector<std::string> drawn;
    for (size_t m = 0; m < models.size(); ++m) {
      for (SModelSubset* subset : Subsets(*models[m])) {
        // A hook refers to the list of this call, and each call replaces the hooks before it
        // draws. Models passed here should therefore not be drawn in other ways afterwards.
        subset->onDraw = [&drawn, m](CModel&, D3DFrame&, D3DMesh&, SModelSubset& s, ModelContext) {
          drawn.push_back(fmt::format("{}:{}", m, s.subset));
          return 1;
        };
      }
    }
    const Result result =
        sorted ? DrawModelsSorted(blend, layer, 0xFFFFFFFF, nullptr) : DrawModels(blend, layer, 0xFFFFFFFF, nullptr);
    EXPECT_EQ(result, Result::Ok);
    return drawn;
  }
};

TEST_F(Passes, DrawBlendByBlendAndLayerByLayer) {
  // The second model has to be unique. Models that share their data also share the subset records,
  // so the second hook would replace the first and both draws would be listed as "1:0".
  const std::vector models{Loaded(), Loaded(true)};
  EXPECT_THAT(Drawn(models, false, blend_code::add), testing::ElementsAre("0:0", "1:0"));
  EXPECT_THAT(Drawn(models, false, blend_code::alpha, 2), testing::ElementsAre("0:1", "1:1"));
  // The pond lies on layer 2, and a pass takes only the layer it is given, not the ones above it.
  EXPECT_THAT(Drawn(models, false, blend_code::alpha, 1), testing::IsEmpty());
  EXPECT_THAT(Drawn(models, false, blend_code::sub), testing::IsEmpty());
  // Without this flag the model is skipped by the passes though it stays loaded.
  models[0]->flags &= ~CModel::drawn_flag;
  EXPECT_THAT(Drawn(models, false, blend_code::add), testing::ElementsAre("1:0"));
}

TEST_F(Passes, SortedPassesDrawTheFarthestFirst) {
  const std::vector models{Loaded(), Loaded(true), Loaded(true)};
  models[0]->transform = math::Matrix::translation({0, 0, 5});
  models[2]->transform = math::Matrix::translation({0, 0, 5});
  // The camera is at z = -10, so models 0 and 2 are about 15 units away and model 1 about 10. The
  // two at the same distance keep their order.
  EXPECT_THAT(Drawn(models, true, blend_code::add), testing::ElementsAre("0:0", "2:0", "1:0"));
}

TEST_F(Passes, FogHidesWhatLiesBeyondIt) {
  const std::vector models{Loaded()};
  // About 60 units from the camera: beyond the fog's end at 30, but still before the far plane at
  // 100. So the model shows again as soon as the fog is off.
  models[0]->transform = math::Matrix::translation({0, 0, 50});
  D3D_State().fog.enabled = true;
  D3D_State().fog.end = 30;
  EXPECT_FALSE(models[0]->IsVisible());
  EXPECT_THAT(Drawn(models, false, blend_code::add), testing::IsEmpty());
  D3D_State().fog.enabled = false;
  EXPECT_TRUE(models[0]->IsVisible());
  // Far to the side of the view, so it is hidden even without fog.
  models[0]->transform = math::Matrix::translation({40, 0, 0});
  EXPECT_FALSE(models[0]->IsVisible());
}

// Mirroring reverses the winding of the faces, so the cull direction has to turn with it or the
// wrong sides would vanish. The hooks note the state at the moment of drawing.
TEST_F(Passes, AMirroredModelSwapsTheCullDirection) {
  const std::vector models{Loaded()};
  models[0]->flags |= CModel::mirrored_flag;
  std::vector<gfx::Cull> seen;
  for (SModelSubset* subset : Subsets(*models[0])) {
    subset->onDraw = [&](CModel&, D3DFrame&, D3DMesh&, SModelSubset&, ModelContext) {
      seen.push_back(D3D_State().cull);
      return 1;
    };
  }
  for (const gfx::Cull cull : {gfx::Cull::Clockwise, gfx::Cull::None}) {
    D3D_State().cull = cull;
    DrawModels(blend_code::add, all_layers, 0xFFFFFFFF, nullptr);
    DrawModelsSorted(blend_code::add, all_layers, 0xFFFFFFFF, nullptr);
    // The swap lasts only for the draw: the state set by the caller is back afterwards.
    EXPECT_EQ(D3D_State().cull, cull);
  }
  // Two cull modes and two kinds of pass give four draws of the one subset with this blend.
  // Clockwise is turned round, and None has nothing to swap.
  EXPECT_THAT(seen, testing::ElementsAre(gfx::Cull::CounterClockwise, gfx::Cull::CounterClockwise, gfx::Cull::None,
                                         gfx::Cull::None));
}

TEST_F(Passes, PlainSubsetsDrawWithTheirTextures) {
  const Ref<CModel> model = Loaded();
  // Without lighting the texture's colour reaches the screen unchanged, and without culling the
  // winding doesn't matter.
  D3D_State().lighting = false;
  D3D_State().cull = gfx::Cull::None;
  ClearScreen(blue);
  ASSERT_EQ(DrawModels(blend_code::add, all_layers, 0xFFFFFFFF, nullptr), Result::Ok);
  // The screen's centre looks at the middle of the large box, and this pixel is a little below it.
  // It is plain red and not red added to the blue background: the blend code chooses the subsets
  // here and sets no blending by itself.
  EXPECT_TRUE(PixelIs(CaptureScreen(), {32, 36}, red));
}

TEST_F(ModelTest, FieldMapsGatherFlagsAndWaterOncePerFile) {
  // Stands in for the renderer's preparation. It reports water for subset 1 alone, the pond, so
  // each load of the file counts one surface.
  PrepareMaterialHook = [](CModel&, D3DFrame&, D3DMesh&, SModelSubset& subset, SFieldLoadContext& load) {
    if (subset.subset != 1) return;
    load.materialFlags |= material_flag::water;
    load.waterSumX += 4;
    load.waterSumZ += 6;
    load.waterHeight = 2;
    load.waterNormal = {0, 3, 0};
    ++load.waterCount;
  };
  {
    const Ref<CFieldMap> first = MakeRef<CFieldMap>();
    EXPECT_EQ(FieldRenderFlags, 0u);
    ASSERT_TRUE(CFieldMap::Load(*first, "mesh\\box.x", extend.get(), nullptr, false));
    EXPECT_EQ(FieldRenderFlags, material_flag::water | field_render_switches);
    // The sums are divided by the count of 1, which gives x = 4 and z = 6, at the reported height
    // of 2.
    EXPECT_EQ(WaterPoint, (Vector3{4, 2, 6}));
    EXPECT_EQ(WaterNormal, (Vector3{0, 1, 0}));
    // The reported normal of length 3 is brought to length 1. The plane's last number is then -2,
    // so that points at y = 2 give zero.
    EXPECT_EQ(WaterPlane, (math::Plane{0, 1, 0, -2}));

    // The same file again adds nothing; another one is averaged in.
    const Ref<CFieldMap> second = MakeRef<CFieldMap>();
    // Cleared by hand, so that anything added by the second load would show.
    FieldRenderFlags = 0;
    ASSERT_TRUE(CFieldMap::Load(*second, "MESH\\BOX.X", extend.get(), nullptr, false));
    EXPECT_EQ(FieldRenderFlags, 0u);
    // The search ignores case and needs no folder. It returns the first map of the file, not the
    // second.
    EXPECT_EQ(FindFieldMap("Box.x"), first.get());

    folder.write("mesh\\other.x", BoxFile("other"));
    const Ref<CFieldMap> third = MakeRef<CFieldMap>();
    // This hook leaves the sums at zero, so the new file's water lies at (0, 6, 0). It also sets
    // no material flags.
    PrepareMaterialHook = [](CModel&, D3DFrame&, D3DMesh&, SModelSubset& subset, SFieldLoadContext& load) {
      if (subset.subset != 1) return;
      load.waterHeight = 6;
      load.waterNormal = {0, 1, 0};
      ++load.waterCount;
    };
    ASSERT_TRUE(CFieldMap::Load(*third, "mesh\\other.x", nullptr, nullptr, false));
    // The average of (4, 2, 6) and (0, 6, 0).
    EXPECT_EQ(WaterPoint, (Vector3{2, 4, 3}));
    EXPECT_EQ(WaterNormal, (Vector3{0, 1, 0}));
    // The map already holds a model at this point. A failed load returns null and leaves the map
    // without one, not with the earlier model.
    EXPECT_EQ(CFieldMap::Load(*third, "mesh\\missing.x", nullptr, nullptr, false), nullptr);
    EXPECT_EQ(third->model, nullptr);
  }
  PrepareMaterialHook = nullptr;
  // All three maps ended with the scope above, so the list is empty. The next map starts with
  // cleared flags and a cleared water normal and takes over nothing from them.
  EXPECT_TRUE(FieldMapList.empty());
  const Ref<CFieldMap> fresh = MakeRef<CFieldMap>();
  EXPECT_EQ(FieldRenderFlags, 0u);
  EXPECT_EQ(WaterNormal, Vector3{});
}

}  // namespace
