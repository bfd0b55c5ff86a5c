/*
 * Tests derived from this fixture get a loaded garden map and its environment, aim the camera with
 * LookAt and receive each drawn frame as a picture. The constructor copies the game files before
 * it loads anything, and the environment goes in before the map, which is loaded with it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/graphics_test.h"
#include "field/format/field_extend.h"
#include "field/format/field_paths.h"
#include "field/format/xfile_extend.h"
#include "field/render/field_frame.h"
#include "field/render/field_map.h"

/// The sample's battle map with its effects in a game folder of its own, drawn as the field draws it each frame.
class GardenView : public GraphicsTest {
 protected:
  static constexpr math::Size screen{320, 180};

  GardenView() : GraphicsTest(screen) {
    Copy("mesh/map", "mesh\\map\\");
    Copy("shader", "shader\\");
    EXPECT_TRUE(LoadFieldExtend(env, FieldEnvPath(path)));
    // Set after the environment file is read, so that the shape of the test screen is what counts.
    env.aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const auto extend = LoadXFileExtend(path);
    map = MakeRef<CFieldMap>();
    EXPECT_TRUE(CFieldMap::Load(*map, path, extend.get(), &env, false)) << folder.log();
  }

  /// Advances the field by `seconds` and draws a frame of it.
  platform::Image Frame(double seconds = 0, const std::optional<math::Rect>& part = std::nullopt) {
    // The environment is applied before the transforms are updated, and the models are animated
    // before they are drawn. With zero seconds no time passes, so two frames can be compared for a
    // changed setting alone.
    const velmo::graphic::scene_state_t scene;
    env.Apply();
    D3D_UpdateScreenTransform();
    AnimateAllModels(seconds, nullptr);
    UpdateModelLayerMax();
    DrawFieldMap(nullptr, &env, part, map.get());
    return CaptureScreen();
  }

  // Takes angles in degrees and replaces the whole camera; the next Frame shows it.
  void LookAt(math::Vector3 at, float yaw, float pitch, float distance) {
    env.camera = {.at = at, .yaw = yaw * field_degree, .pitch = pitch * field_degree, .distance = distance};
  }

  const std::string path = GetResourcePath(ResourceKey::MapMesh, "garden");
  SFieldEnv env;
  Ref<CFieldMap> map;

 private:
  void Copy(std::string_view from, const std::string& to) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / from)) {
      std::ifstream in(entry.path(), std::ios::binary);
      folder.write(to + entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
};
