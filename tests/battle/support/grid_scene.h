#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/process/process_stack.h"
#include "base/time/timer.h"
#include "battle/grid/builder.h"
#include "battle/grid/grid.h"
#include "device/graphics/camera.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "field/collision/collision.h"
#include "platform/math/angle.h"
#include "scenario/picture/scene_visuals.h"
#include "vlib/node/renderer.h"
#include "world/core/core.h"
#include "world/core/process.h"
#include "world/renderer/camera.h"
#include "world/renderer/container.h"

/// The ground of the walk collision in shades of its height, so that panels have something to lie on and to hide
/// behind.
struct WalkGround final : velmo::renderer::node_t {
  void render(const velmo::renderer::capture_t&) override {}
  void render_pass(const velmo::renderer::pass_context_t& pass) override;
};

/// A core named "Scene" that looks down on the sample garden from its near side.
class GridScene : public velmo::core::core_t {
 public:
  struct Renderer : velmo::renderer::container_t {
    using container_t::container_t;

    void setup_camera() override {
      D3D_SetViewMatrix(eye, target, {0, 1, 0});
      D3D_SetProjectionMatrix(math::half_pi / 2, static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight), 1,
                              2000);
    }

    math::Vector3 eye{35, 60, -35};
    math::Vector3 target{35, 0, 25};
  };

  GridScene(const std::shared_ptr<GridScene>& self, velmo::inputter::container_t& inputters)
      : core_t(self, "Scene", inputters, renderer) {}
  ~GridScene() override { renderer.reset_effects(); }

  Renderer renderer{*this};
};

/// The sample garden's grid in a started scene, with its ground drawn. `Frame()` steps the scene and draws it.
class GardenScene : public GraphicsTest {
 protected:
  GardenScene() : GraphicsTest({480, 270}) {
    for (const char* file : {"mesh/map/gardenway.x", "data/btGrid.dat", "data/btImage.dat", "bmp/battle/panel.png",
                             "bmp/effect/circle_17.png"})
      CopySample(file);
    auto build = velmo::grid::start_grid_build("garden");
    build.finish();
    player.frame = [](double step) { UpdateProcesses(step, TopProcessName()); };
    player.message = [](const platform::Message& message) { OfferToTopProcess(message); };
    GetAppTime();
    player.run();
    scene = velmo::pre_shared::make<GridScene>(inputters);
    StartProcess<velmo::core::process_t>(scene);
    scene->prepare();
    scene->life.push_back(token);
    scene->drawers.add(ground);
    scene->start();
    player.run();
  }

  ~GardenScene() override {
    ReleaseAllProcesses();
    ReleaseVisual(std::nullopt);
    velmo::grid::clear_grid();
    Collision_Release(nullptr);
  }

  void CopySample(const std::string& path) const {
    std::ifstream in(std::filesystem::path(SAMPLE_GAME) / path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::string game_path = path;
    std::ranges::replace(game_path, '/', '\\');
    folder.write(game_path, std::string(std::istreambuf_iterator<char>(in), {}));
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
  std::shared_ptr<WalkGround> ground = std::make_shared<WalkGround>();
  std::shared_ptr<GridScene> scene;
};
