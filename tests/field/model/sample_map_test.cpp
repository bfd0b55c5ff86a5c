/*
 * Runs the field code on the sample's own map, from its settings and walk mesh to its model and
 * decals. Each test gets a copy of the map files in a game folder, so the expected sizes, heights
 * and material names are those of that map and change with it. Two tests also save a picture of
 * the drawn map, and the moving bodies work on the global collision data that Collision_LoadWay
 * fills.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/files/resource_path.h"
#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/support/graphics_test.h"
#include "field/collision/body.h"
#include "field/collision/decal.h"
#include "field/collision/queries.h"
#include "field/format/field_extend.h"
#include "field/format/field_paths.h"
#include "field/format/xfile_extend.h"
#include "field/model/model.h"
#include "field/render/field_map.h"

namespace {

using math::Vector3;

/// The sample's battle map in a game folder of its own.
struct SampleMap : GraphicsTest {
  SampleMap() : GraphicsTest({320, 180}) {
    // SAMPLE_GAME must be a string literal, as it is joined with the text after it. If the folder
    // does not exist, the iterator throws and the test fails here.
    for (const auto& entry : std::filesystem::directory_iterator(SAMPLE_GAME "/mesh/map")) {
      // Opened as binary so that the bytes arrive unchanged; text mode on Windows would alter line
      // ends and could stop early within a mesh.
      std::ifstream in(entry.path(), std::ios::binary);
      folder.write("mesh\\map\\" + entry.path().filename().string(),
                   std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  // The collision data is global and would otherwise stay for the next test. This also runs after
  // tests that loaded none.
  ~SampleMap() override { Collision_Release(nullptr); }

  // Set before the constructor's body copies the files, so it can't depend on their being there.
  const std::string path = GetResourcePath(ResourceKey::MapMesh, "garden");
};

TEST_F(SampleMap, ItsFilesReadWithoutAnError) {
  SFieldEnv env;
  EXPECT_TRUE(LoadFieldExtend(env, FieldEnvPath(path)));
  EXPECT_TRUE(env.fogEnable);
  EXPECT_GT(env.shadowMapStrength, 0);
  const auto extend = LoadXFileExtend(path);
  ASSERT_TRUE(extend);
  EXPECT_EQ(extend->Materials().size(), 5u);
  // Only errors are ruled out; the log may hold other lines.
  EXPECT_EQ(folder.log().find("error"), std::string::npos);
}

TEST_F(SampleMap, TheWalkMeshIsClosedOnItsGrid) {
  ASSERT_EQ(Collision_LoadWay("garden"), platform::Result::Ok);
  EXPECT_THAT(folder.log(), testing::Not(testing::HasSubstr("Collision:")));
  EXPECT_EQ(Collision_BoundingBox(), (math::Box{{0, 0, 0}, {70, 10, 50}}));
  // Each cell stands at a whole level; the pond lies one below its banks.
  const struct {
    float x, z, height;
  } cells[] = {{2.5f, 2.5f, 2.5f}, {17.5f, 22.5f, 0}, {37.5f, 42.5f, 10}, {67.5f, 27.5f, 2.5f}, {67.5f, 37.5f, 5}};
  // The heights are multiples of 2.5. The ray starts at y = 50, well above the top of the mesh at
  // 10, and a result below 0 would mean that it met no face.
  for (const auto& cell : cells) {
    const int32_t face = Collision_RayPick(nullptr, {cell.x, 50, cell.z});
    ASSERT_GE(face, 0);
    EXPECT_FLOAT_EQ(WalkCollision->faceCentroids[face].y, cell.height) << cell.x << ", " << cell.z;
  }
  // A body walks across a terrace and stops a radius short of the garden's edge.
  SCollisionBody body{.radius = 1, .height = 2};
  ASSERT_GE(Collision_PlaceBody(nullptr, body, {50, 2.5f, 5}), 0);
  // From z = 5 this step would end at -15, far outside. The edge is at z = 0, so a body of radius
  // 1 stops at z = 1 and keeps its height.
  Collision_MoveBodyStepped(nullptr, body, {0, 0, -20});
  EXPECT_NEAR(body.position.z, 1, 1e-4);
  EXPECT_NEAR(body.position.y, 2.5f, 1e-4);
}

TEST_F(SampleMap, TheModelTakesItsMaterials) {
  // Declared before the map, so it is destroyed after it and the map never outlives its extension.
  const auto extend = LoadXFileExtend(path);
  const Ref<CFieldMap> map = MakeRef<CFieldMap>();
  CModel* model = CFieldMap::Load(*map, path, extend.get(), nullptr, false);
  ASSERT_TRUE(model);
  std::map<std::string, const SModelSubset*> subsets;
  model->ForEachSubset(
      [&](CModel&, D3DFrame&, D3DMesh* container, SModelSubset* subset, ModelContext) {
        // Subsets without vertices are left out. The rest are filed under their material's name,
        // so two with the same name would count as one in the size check below.
        if (subset && !subset->vertices.empty()) subsets[container->materials[subset->subset].name] = subset;
        return 1;
      },
      nullptr);
  EXPECT_THAT(subsets, testing::SizeIs(7));
  EXPECT_EQ(subsets.at("water")->blend, blend_code::alpha);
  EXPECT_NE(subsets.at("water")->flags & material_flag::water, 0u);
  EXPECT_EQ(subsets.at("fall")->extend->scrollStages, 1);
  EXPECT_NE(subsets.at("stone")->flags & material_flag::trans, 0u);
  EXPECT_EQ(subsets.at("grass")->blend, blend_code::copy);
  EXPECT_EQ(folder.log().find("error"), std::string::npos);

  // Drawn plainly, as a look at the shapes; the field renderer draws it as it should look.
  SFieldEnv env;
  ASSERT_TRUE(LoadFieldExtend(env, FieldEnvPath(path)));
  // The picture is 320 by 180, and the aspect has to be set before Apply, which passes the
  // settings on.
  env.aspect = 320.0f / 180;
  env.Apply();
  D3D_UpdateScreenTransform();
  ClearScreen(env.fogColor);
  // Goes through every blend code with all its layers, so that no subset is left out whatever its
  // blend.
  for (int32_t blend = 0; blend < blend_code::table_size; ++blend) {
    ASSERT_EQ(DrawModels(blend, all_layers, 0xFFFFFFFF, nullptr), platform::Result::Ok);
  }
  SaveShot(CaptureScreen(), "field-sample-map");
}

TEST_F(SampleMap, ABodySlidesAlongTheEdgeWithItsDecalOnTheGround) {
  const auto extend = LoadXFileExtend(path);
  const Ref<CFieldMap> map = MakeRef<CFieldMap>();
  ASSERT_TRUE(CFieldMap::Load(*map, path, extend.get(), nullptr, false));
  ASSERT_EQ(Collision_LoadWay("garden"), platform::Result::Ok);
  SFieldEnv env;
  ASSERT_TRUE(LoadFieldExtend(env, FieldEnvPath(path)));
  env.aspect = 320.0f / 180;
  // The look-at point, yaw, pitch and distance, chosen so that the corner at x = 70 and z = 0 is
  // near the middle.
  env.camera = {{60, 5, 10}, -0.6f, 0.6f, 55};
  env.Apply();
  D3D_UpdateScreenTransform();
  ClearScreen(env.fogColor);
  for (int32_t blend = 0; blend < blend_code::table_size; ++blend) DrawModels(blend, all_layers, 0xFFFFFFFF, nullptr);

  // Along the front edge towards the corner, pressing against the edge all the way; a mark every few steps.
  SCollisionBody body{.radius = 1.5f, .height = 2};
  ASSERT_GE(Collision_PlaceBody(nullptr, body, {50, 2.5f, 6}), 0);
  const Ref<D3DTexture> mark = TextureOf(platform::Image({8, 8}, 0xFFFF8030));
  gfx::State& state = D3D_State();
  const gfx::Scoped lighting(state.lighting, false);
  const gfx::Scoped blend(state.blend, {.enabled = true, .color = gfx::alpha_blending});
  // Coordinates outside the texture take the border colour, so the mark is not repeated or smeared
  // over the rest of the ground that the decal covers.
  state.samplers[0].set_address(gfx::Address::Border);
  D3D_SetTexture(0, mark.get());
  // Unhindered, 16 steps would lead from (50, 6) to x = 74 and z = -6.8, past both edges. The body
  // meets the front edge in the sixth step and then slides along it until x stops too, in the
  // thirteenth. Steps 0, 3, 6, 9, 12 and 15 leave a mark.
  for (int step = 0; step < 16; ++step) {
    Collision_MoveBodyStepped(nullptr, body, {1.5f, 0, -0.8f});
    if (step % 3 == 0) Collision_DrawSoftDecal(nullptr, body, 0, 0.1f, 0xFFFFFFFF, {1, 1}, 3);
  }
  SaveShot(CaptureScreen(), "field-sample-walk");
  // It ends a radius inside both edges of the corner.
  EXPECT_NEAR(body.position.x, 70 - 1.5f, 1e-3);
  EXPECT_NEAR(body.position.z, 1.5f, 1e-3);
}

}  // namespace
