/*
 * Draws a small map of three slabs twice, with the device's own stages and with the field effect,
 * and compares the pictures; then reads back the raw words that the effect's parameters hold. The
 * fixture writes the textures, the mesh and its material notes, and sets up camera, light and fog.
 * Draw loads the map afresh each time, so that the BumpEnable of that moment decides whether the
 * effect is used. The effect's own file is not part of the fixture: a test has to call
 * WriteEffectFile before it draws.
 */
#include "field/render/field_effect.h"

#include <gmock/gmock.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "base/settings/options.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/graphics_test.h"
#include "field/format/field_env.h"
#include "field/format/xfile_extend.h"
#include "field/render/field_frame.h"
#include "field/render/field_map.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"

namespace {

constexpr uint32_t sand = 0xFFC8A060, leaf = 0xFF60B040, grey = 0xFF808080, tint = 0xFFFFC0A0;

/// Three slabs side by side: plain, with a second layer, and normal-mapped, so that the field effect is loaded.
std::string SlabsFile() {
  mesh::MeshData data;
  data.name = "slabs";
  const formats::Shape slab = formats::box({4, 0.5f, 4});
  // The number after the matrix picks the entry of data.materials: 0 plain, 1 layered, 2 bumped.
  // The slabs are 4 wide and 5 apart, which leaves gaps between them.
  data.mesh = formats::MeshBuilder()
                  .add(slab, math::Matrix::translation({-5, 0, 0}), 0, tint)
                  .add(slab, {}, 1, tint)
                  .add(slab, math::Matrix::translation({5, 0, 0}), 2)
                  .finish();
  // With a white material, the colours come from the texture, the light and the vertex tint alone.
  const gfx::Material white{.diffuse = {1, 1, 1, 1}, .ambient = {1, 1, 1, 1}};
  data.materials = {{"plain", white, "sand.png"}, {"layered", white, "sand.png"}, {"bumped", white, "sand.png"}};
  mesh::Frame root{"slabs", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  return formats::write_mesh_file({std::move(root), {}});
}

class DefaultTechnique : public GraphicsTest {
 protected:
  DefaultTechnique() : GraphicsTest({160, 90}) {
    WritePicture("mesh\\sand.png", platform::Image({4, 4}, sand));
    WritePicture("mesh\\leaf.png", platform::Image({4, 4}, leaf));
    WritePicture("mesh\\flat_n.png", platform::Image({4, 4}, 0xFF8080FF));
    folder.write("mesh\\slabs.x", SlabsFile());
    // The material names here must match those in SlabsFile, since they tie the second layer and
    // the normal map to their slabs.
    folder.write("mesh\\slabs.txt", "@material layered @multi leaf.png\r\n@material bumped @normalmap flat_n.png\r\n");
    env.camera = {.at = {0, 0, 0}, .yaw = 0, .pitch = 50 * field_degree, .distance = 36};
    env.aspect = 160.0f / 90;
    env.lightEnable[0] = 1;
    env.lights[0] = {.type = gfx::LightType::Directional,
                     .diffuse = {0.8f, 0.7f, 0.6f, 1},
                     .direction = normalize(math::Vector3{0.3f, -1, 0.5f})};
    env.ambient = 0xFF303840;
    env.fogEnable = 1;
    env.fogColor = grey;
    // The camera is 36 from the origin, so the slabs lie between the start and end of the fog and
    // are only partly covered, more so towards the back.
    env.fogStart = 25;
    env.fogEnd = 60;
  }

  platform::Image Draw() {
    const auto extend = LoadXFileExtend("mesh\\slabs.x");
    // Frees the old map first. The assignment below would otherwise build the new one while the
    // old one still lives.
    map = nullptr;
    map = MakeRef<CFieldMap>();
    EXPECT_TRUE(CFieldMap::Load(*map, "mesh\\slabs.x", extend.get(), &env, false));
    // Has to live until the screen is captured, as the states that Apply sets are meant for this
    // scope.
    const velmo::graphic::scene_state_t scene;
    env.Apply();
    D3D_UpdateScreenTransform();
    DrawFieldMap(nullptr, &env, std::nullopt, map.get());
    return CaptureScreen();
  }

  void WriteEffectFile() {
    // Opened as binary so that the effect reaches the test's folder byte for byte.
    std::ifstream in(std::filesystem::path(SAMPLE_GAME) / "shader" / "NormalMap.fx", std::ios::binary);
    folder.write("shader\\NormalMap.fx", std::string(std::istreambuf_iterator<char>(in), {}));
  }

  SFieldEnv env;
  Ref<CFieldMap> map;
};

TEST_F(DefaultTechnique, ShadesAsTheDevicesOwnStages) {
  WriteEffectFile();
  BumpEnable = 0;
  // The effect's file is already there, so it is the switch alone that keeps the slot empty.
  const platform::Image fixed = Draw();
  EXPECT_FALSE(FieldEffectSlot);
  SaveShot(fixed, "default-fixed");

  BumpEnable = 1;
  const platform::Image shaded = Draw();
  EXPECT_TRUE(FieldEffectSlot);
  SaveShot(shaded, "default-effect");
  // Lit, tinted by the vertices, fogged towards the back, with the leaf layer over the middle slab.
  const math::Rect plain{18, 20, 60, 70}, layered{64, 20, 96, 70};
  EXPECT_TRUE(SamePicture(fixed.cropped(plain), shaded.cropped(plain), 3));
  EXPECT_TRUE(SamePicture(fixed.cropped(layered), shaded.cropped(layered), 3));
  EXPECT_GT(CountPixels(shaded, plain, fixed.at(40, 60), 3), 0);
  // Two blank pictures would also pass as the same. This check and the next make sure that fog and
  // layer really are in them.
  EXPECT_NE(fixed.at(40, 25), fixed.at(40, 60));  // The fog shows.
  EXPECT_NE(fixed.at(80, 50), fixed.at(40, 50));  // So does the layer.
}

/// The words of a parameter of the field effect as the last draw left them.
std::span<const uint32_t> ParameterWords(std::string_view name) {
  const std::span<const uint32_t> words = FieldEffectSlot->effect->ValueWords(name);
  if (words.empty()) ADD_FAILURE() << name;
  return words;
}

float FloatWord(uint32_t word) { return std::bit_cast<float>(word); }

TEST_F(DefaultTechnique, GivesTheReliefTechniquesTheLightsInTheirOwnRecords) {
  WriteEffectFile();
  // Drawn only for its side effect of loading the effect into its slot.
  Draw();
  ASSERT_TRUE(FieldEffectSlot);
  gfx::State& state = D3D_State();
  state.lighting = true;
  state.lights[0] = {.enabled = true, .light = env.lights[0]};
  state.lights[1].enabled = false;
  // A bright colour on a light that is off, so that a record copied without regard to the switch
  // would show up below.
  state.lights[1].light.diffuse = {1, 1, 1, 1};
  const Ref<D3DTexture> image = D3D_LoadTexture("mesh\\sand.png");
  ASSERT_TRUE(image);
  ASSERT_EQ(SelectFieldTechnique(FieldTechnique::ReflectMap), platform::Result::Ok);
  SetFieldEffectParams({.texture = image.get(), .reflect = image.get()}, 0.5f, 0.25f, 0);
  // Closes what SelectFieldTechnique opened. The parameters keep their values afterwards, which is
  // what the checks read.
  EndFieldEffect();

  // The reflection image is square.
  EXPECT_EQ(FloatWord(ParameterWords("Aspect")[0]), 1.0f);
  EXPECT_EQ(FloatWord(ParameterWords("WaterWave")[0]), 0.5f);
  // Eight records of 26 words: type, three colours, position, direction, range, falloff, attenuation, theta, phi.
  const std::span<const uint32_t> lights = ParameterWords("LightObj");
  // 8 records x 26 words = 208.
  ASSERT_EQ(lights.size(), 208u);
  // With four words to a colour, the colours take 1 to 12, position 13 to 15, direction 16 to 18,
  // range 19, falloff 20, attenuation 21 to 23, theta 24 and phi 25. The type in word 0 is
  // compared as an integer, the others as floats.
  const auto word = [&](int light, int index) { return lights[light * 26 + index]; };
  EXPECT_EQ(word(0, 0), 3u);  // Light 0 shines from afar,
  EXPECT_EQ(FloatWord(word(0, 1)), 0.8f);
  EXPECT_EQ(FloatWord(word(0, 21)), 1.0f);  // unattenuated,
  EXPECT_EQ(FloatWord(word(0, 24)), 1.0f);  // with theta 1 while the device lights.
  EXPECT_EQ(FloatWord(word(0, 25)), 0.0f);
  // A light that is off is no light at all, whatever its colours.
  EXPECT_EQ(word(1, 0), 0x7FFFFFFFu);
  // Even an unused record keeps 1 in its first attenuation word; the rest are zero, the white
  // diffuse included.
  for (int i = 1; i < 26; ++i) EXPECT_EQ(FloatWord(word(1, i)), i == 21 ? 1.0f : 0.0f) << i;
}

}  // namespace
