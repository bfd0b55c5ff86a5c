#pragma once

#include "app/support/game_test.h"
#include "base/process/process_stack.h"
#include "base/settings/registry.h"

/// A scene that notes what reaches it.
struct Probe : CProcess {
  Probe() : CProcess("Probe") {}

  int Update(double step) override {
    steps.push_back(step);
    if (on_update) on_update();
    return 1;
  }

  int OnMessage(const platform::Message& message) override {
    messages.push_back(message.id);
    return message.id != consumed;
  }

  std::vector<double> steps;
  std::vector<uint32_t> messages;
  std::function<void()> on_update;
  uint32_t consumed = 0;
};

/// The game on an empty installation, for what holds whatever the scripts do.
class ShellTest : public GameTest {
 protected:
  ShellTest() { UseOwnInstallation(); }

  /// Starts the game, lets it settle, and puts a probe on top.
  Probe& StartProbe() {
    Play("wait 3");
    return *StartProcess<Probe>();
  }

  static void Store(std::string_view name, int32_t value) { WriteRegistryDword(value, main_section, name); }
  static int32_t Stored(std::string_view name) { return ReadRegistryDword(name, -1); }

  platform::HeadlessHost& host = game.host();
  platform::HeadlessWindow& window = host.window();
};
