#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "base/process/process_stack.h"
#include "base/time/timer.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "field/container/container.h"
#include "field/render/field_map.h"
#include "world/core/core.h"
#include "world/core/process.h"

/// A scene core whose drawers are a field, as a battle's are.
class FieldScene : public velmo::core::core_t {
 public:
  FieldScene(const std::shared_ptr<FieldScene>& self, velmo::inputter::container_t& inputters,
             bool keyboard_camera_without_menu_key)
      : core_t(self, "Scene", inputters, field), field(*this, keyboard_camera_without_menu_key) {}
  ~FieldScene() override { field.reset_effects(); }

  velmo::field::container_t field;
};

/// A started field scene in a game folder that holds the sample's battle map and field effects, and a player whose
/// frames update it. `scene->draw()` draws it.
class GardenScene : public GraphicsTest {
 protected:
  explicit GardenScene(math::Size size = {VirtualScreenWidth, VirtualScreenHeight},
                       bool keyboard_camera_without_menu_key = true)
      : GraphicsTest(size) {
    CopySample("mesh/map", "mesh\\map\\");
    CopySample("shader", "shader\\");
    player.frame = [](double step) { UpdateProcesses(step, TopProcessName()); };
    GetAppTime();  // Starts that clock, as the frame loop does.
    player.run();
    scene = velmo::pre_shared::make<FieldScene>(inputters, keyboard_camera_without_menu_key);
    StartProcess<velmo::core::process_t>(scene);
    scene->prepare();
    scene->life.push_back(token);
    scene->start();
    player.run();
  }

  ~GardenScene() override { ReleaseAllProcesses(); }

  velmo::field::container_t& field() { return scene->field; }

  ScriptedInput player;
  velmo::inputter::container_t inputters;
  std::shared_ptr<void> token = std::make_shared<int>();
  std::shared_ptr<FieldScene> scene;

 private:
  void CopySample(std::string_view from, const std::string& to) const {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / from)) {
      std::ifstream in(entry.path(), std::ios::binary);
      folder.write(to + entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
};
