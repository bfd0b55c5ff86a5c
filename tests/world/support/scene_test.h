#pragma once

#include <functional>
#include <memory>

#include "base/process/process_stack.h"
#include "base/time/timer.h"
#include "device/graphics/camera.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "platform/math/angle.h"
#include "scenario/picture/scene_visuals.h"
#include "world/core/core.h"
#include "world/core/process.h"
#include "world/renderer/container.h"

/// A core named "Scene" with a renderer. Its camera looks at the origin with a right angle of view.
class TestScene : public velmo::core::core_t {
 public:
  struct Renderer : velmo::renderer::container_t {
    using container_t::container_t;
    using container_t::run_pass;

    void setup_camera() override {
      D3D_SetViewMatrix(eye, {}, {0, 1, 0});
      D3D_SetProjectionMatrix(math::half_pi, static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight), 1,
                              100);
    }

    math::Vector3 eye{0, 0, -10};
  };

  TestScene(const std::shared_ptr<TestScene>& self, velmo::inputter::container_t& inputters)
      : core_t(self, "Scene", inputters, renderer) {}
  ~TestScene() override { renderer.reset_effects(); }

  Renderer renderer{*this};
};

/// An input node that runs a function.
struct InputProbe final : velmo::inputter::node_t {
  void input(velmo::core::step_input_t& step) override { on_input(step); }

  std::function<void(velmo::core::step_input_t&)> on_input;
};

/// A started scene that `token` keeps alive, and a player whose frames update it. `scene->draw()` draws it.
class SceneTest : public GraphicsTest {
 protected:
  explicit SceneTest(math::Size size = {200, 200}) : GraphicsTest(size) {
    player.frame = [](double step) { UpdateProcesses(step, TopProcessName()); };
    player.message = [](const platform::Message& message) { OfferToTopProcess(message); };
    GetAppTime();  // Starts that clock, as the frame loop does.
    player.run();
    scene = velmo::pre_shared::make<TestScene>(inputters);
    StartProcess<velmo::core::process_t>(scene);
    scene->prepare();
    scene->life.push_back(token);
    scene->start();
    player.run();
  }

  ~SceneTest() override {
    ReleaseAllProcesses();
    ReleaseVisual(std::nullopt);
  }

  /// It takes input while the result is held.
  std::shared_ptr<InputProbe> AddInput(std::function<void(velmo::core::step_input_t&)> on_input, int32_t order = 0) {
    const auto probe = std::make_shared<InputProbe>();
    probe->on_input = std::move(on_input);
    probe->set_order(order);
    inputters.add(probe);
    return probe;
  }

  ScriptedInput player;
  velmo::inputter::container_t inputters;
  std::shared_ptr<void> token = std::make_shared<int>();
  std::shared_ptr<TestScene> scene;
};
