#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/process/process_stack.h"
#include "base/time/timer.h"
#include "battle/grid/builder.h"
#include "battle/grid/grid.h"
#include "battle/support/app_time.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "field/collision/collision.h"
#include "field/container/container.h"
#include "gamedata/tables/images.h"
#include "world/core/core.h"
#include "world/core/process.h"
#include "world/renderer/camera.h"

/// A scene core whose drawers are a field, as a battle's are.
class GridScene : public velmo::core::core_t {
 public:
  GridScene(const std::shared_ptr<GridScene>& self, velmo::inputter::container_t& inputters)
      : core_t(self, "Scene", inputters, field), field(*this, true) {}
  ~GridScene() override { field.reset_effects(); }

  velmo::field::container_t field;
};

/// The sample garden in a started scene, loaded as a battle loads its map: the grid is built on the worker while the
/// field map loads. `Frame()` steps the scene and draws it.
class BattleGround : public GraphicsTest {
 protected:
  BattleGround() : GraphicsTest({480, 270}) {
    for (const char* folder_name : {"mesh/map", "shader"}) CopySampleFolder(folder_name);
    for (const char* file :
         {"data/btGrid.dat", "data/btImage.dat", "bmp/battle/panel.png", "bmp/effect/circle_17.png"}) {
      CopySample(file);
    }
    player.frame = [](double step) { UpdateProcesses(step, TopProcessName()); };
    ResumeAppTime(player.clock);
    player.run();
    scene = velmo::pre_shared::make<GridScene>(inputters);
    StartProcess<velmo::core::process_t>(scene);
    scene->prepare();
    scene->life.push_back(token);
    scene->start();
    velmo::grid::grid_build_t build = velmo::grid::start_grid_build("garden");
    EXPECT_TRUE(scene->field.load_map("garden"));
    build.finish();
    player.run();
  }

  ~BattleGround() override {
    ReleaseAllProcesses();
    velmo::grid::clear_grid();
    Collision_Release(nullptr);
    // The panels read the image table with no battle to own it, so nothing else would drop it before the next test.
    velmo::unload_bt_image();
  }

  /// Looks at a point from a distance, `pitch` radians from above the horizon, from the side of smaller z.
  void LookAt(math::Vector3 at, float pitch, float distance) {
    scene->field.target_camera = {.at = at, .yaw = 0, .pitch = pitch, .distance = distance};
    scene->field.environment.camera = scene->field.target_camera;  // At once, not at the map's camera speed.
    scene->field.step_view();
  }

  platform::Image Frame() {
    player.run();
    scene->draw();
    return CaptureScreen();
  }

  /// Where the centre of a cell is drawn.
  static math::Point PixelOf(velmo::grid::grid_i c) {
    const math::Vector3 pixel = velmo::renderer::frame_capture.project(velmo::grid::cell_at(c)->centre);
    return {static_cast<int32_t>(pixel.x), static_cast<int32_t>(pixel.y)};
  }

  ScriptedInput player;
  velmo::inputter::container_t inputters;
  std::shared_ptr<void> token = std::make_shared<int>();
  std::shared_ptr<GridScene> scene;

 private:
  void CopySample(const std::string& path) const {
    std::ifstream in(std::filesystem::path(SAMPLE_GAME) / path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::string game_path = path;
    std::ranges::replace(game_path, '/', '\\');
    folder.write(game_path, std::string(std::istreambuf_iterator<char>(in), {}));
  }

  void CopySampleFolder(const std::string& path) const {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / path)) {
      CopySample(path + "/" + entry.path().filename().string());
    }
  }
};
