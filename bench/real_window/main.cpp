// real-window-play GAME USER [story] plays the installation in a real window of the desktop host, with the frame cap
// off, from the title through the story, the name entry and the camp's screens into the battle; with "story" it goes
// only as far as the story's first question. At each screen it prints "at SCREEN" and does what its input asks, a
// line at a time, until told to go on:
//
//     settle SECONDS   runs frames for that long, and answers "settled"
//     hold SECONDS     runs frames for a quarter of a second, then times each frame for that long, and answers
//                      "SCREEN FRAMES MEDIAN_SECONDS"
//     next             goes on to the next screen; so does the end of the input
//
// It prints "failed: WHY" when it cannot go on. The user folder takes the settings and all that the game writes. With
// VANTORIA_SHOTS set, the last picture of each screen is kept in that folder as real-window-SCREEN.png.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup/startup.h"
#include "app/wiring.h"
#include "base/process/process_stack.h"
#include "base/screen/window_messages.h"
#include "base/settings/registry.h"
#include "base/system/product.h"
#include "battle/command/manual_phase.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "camp/units/unit_preview.h"
#include "device/graphics/application.h"
#include "frontend/title/title_process.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "platform/files/drives.h"
#include "platform/host/desktop/desktop_host.h"
#include "platform/host/host.h"
#include "platform/image/image_file.h"
#include "platform/text/sjis.h"
#include "script/stack/scripts.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Frames that the game may take to reach a screen, at the least, before it counts as stuck.
constexpr int longest_way = 20'000;
/// A window that has waited for its next command warms its caches again before a hold times it.
constexpr double warming_seconds = 0.25;

class Player {
 public:
  /// One turn of the main loop, and the seconds that it took.
  double Frame() {
    const auto start = Clock::now();
    if (!RunMainLoopTurn()) throw std::runtime_error("the game quit");
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void FramesFor(double seconds) {
    for (const auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;) Frame();
  }

  /// Runs frames, pressing the key now and then if one is given, until the condition holds.
  void Until(const std::function<bool()>& reached, std::string_view what, std::string_view key = {}) {
    for (int frame = 0; !reached(); ++frame) {
      if (frame == longest_way) throw std::runtime_error(std::string(what) + " is not reached");
      if (!key.empty() && frame % 10 == 0) {
        Key(key);
      } else {
        Frame();
      }
    }
  }

  void Down(std::string_view name) {
    platform::host().input().press_key(Named(name), "");
    Frame();
  }

  void Up(std::string_view name) {
    platform::host().input().release_key(Named(name));
    Frame();
  }

  /// A press and its release, and a few frames for the game to answer.
  void Key(std::string_view name) {
    Down(name);
    Up(name);
    Frames(4);
  }

  /// Holds Ctrl, which hurries through the story's pages, until the condition holds.
  void Hurry(const std::function<bool()>& reached, std::string_view what) {
    Down("Ctrl");
    Until(reached, what);
    Up("Ctrl");
  }

  /// Times the screen that shows as the input asks, until it says to go on.
  void Serve(std::string_view screen) {
    Answer(fmt::format("at {}", screen));
    char command[16];
    double seconds = 0;
    while (std::scanf("%15s", command) == 1 && std::string_view(command) != "next") {
      if (std::scanf("%lf", &seconds) != 1 || seconds <= 0) throw std::runtime_error("a command lacks its seconds");
      if (std::string_view(command) == "settle") {
        FramesFor(seconds);
        Answer("settled");
      } else if (std::string_view(command) == "hold") {
        FramesFor(warming_seconds);
        Answer(fmt::format("{} {}", screen, TimedFrames(seconds)));
      } else {
        throw std::runtime_error("no such command " + std::string(command));
      }
    }
    KeepPicture(screen);
  }

 private:
  static void Answer(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
  }

  /// Runs frames for that long, and gives their count and the median of their seconds, as "FRAMES MEDIAN".
  std::string TimedFrames(double seconds) {
    std::vector<double> times;
    for (const auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;) {
      times.push_back(Frame());
    }
    std::ranges::sort(times);
    return fmt::format("{} {:.9f}", times.size(), times[times.size() / 2]);
  }

  static void KeepPicture(std::string_view screen) {
    const char* folder = std::getenv("VANTORIA_SHOTS");
    if (!folder || !D3D_Device()) return;
    const auto file = platform::encode_image(D3D_Device()->back_buffer()->read(), platform::ImageFileFormat::Png,
                                             platform::ImageChannels::Rgb);
    std::ofstream(std::filesystem::path(folder) / fmt::format("real-window-{}.png", screen), std::ios::binary)
        .write(reinterpret_cast<const char*>(file->data()), static_cast<std::streamsize>(file->size()));
  }

  static platform::Key Named(std::string_view name) {
    const auto key = platform::key_named(name);
    if (!key) throw std::logic_error("no such key");
    return *key;
  }
};

std::string ActiveRow() {
  return ActiveMenuWindow && ActiveMenuWindow->FindItem(ActiveMenuWindow->current) ? ActiveMenuWindow->GetItem().text
                                                                                   : std::string();
}

bool AtChoice() { return ActiveMenuWindow != nullptr && GameMenuList.empty(); }
bool AtTitle() { return IsTopProcess(title_process_name); }
bool InLabel(std::string_view label) { return GetCurrentScriptLabel() == label; }

velmo::battle::phase::manual::manual_phase_t* PlayersPhase() {
  const auto battle = velmo::battle::port::find_battle();
  return battle ? dynamic_cast<velmo::battle::phase::manual::manual_phase_t*>(battle->current_phase.get()) : nullptr;
}

/// The battle waits for the player to pick a unit.
bool AtBattleTop() {
  const auto* phase = PlayersPhase();
  return phase && !phase->tasks().empty() && std::string_view(phase->tasks().back()->name()) == "top";
}

/// Skips to the story's next choice, which is no camp screen.
void SkipToChoice(Player& player) {
  player.Hurry(AtChoice, "a choice");
  player.Frames(20);
}

/// Moves the cursor of the choice down to the answer, and takes it.
void Pick(Player& player, std::string_view answer) {
  const std::string wanted = sjis::from_utf8(answer);
  for (int step = 0; step < 8 && ActiveRow().find(wanted) == std::string::npos; ++step) player.Key("Down");
  if (ActiveRow().find(wanted) == std::string::npos) throw std::runtime_error("no answer " + std::string(answer));
  player.Key("Return");
  player.Frames(30);
}

void LeaveCampScreens(Player& player) { player.Until(AtChoice, "the story after the camp's screens", "Escape"); }

/// A press made before the title's menu takes input is not seen, so Return is pressed until the story starts. The
/// story waits at its first question, whose page stays as it is whatever the pace of the frames.
void ToTheStory(Player& player) {
  player.Until([] { return !AtTitle(); }, "the story", "Return");
  player.Hurry([] { return InLabel("gate") && AtChoice(); }, "the question at the gate");
}

void PlayThrough(Player& player, bool story_only) {
  player.Until(AtTitle, "the title");
  if (story_only) {
    ToTheStory(player);
    player.Serve("story");
    return;
  }
  player.Serve("title");
  ToTheStory(player);
  player.Key("Return");
  player.Hurry([] { return FindGameMenu("Input") != nullptr; }, "the name entry");
  player.Serve("name-entry");
  player.Key("Return");  // 決定
  player.Key("Up");      // はい
  player.Key("Return");
  SkipToChoice(player);

  Pick(player, "Visit Kohaku's stall");
  SkipToChoice(player);
  Pick(player, "Buy");
  player.Serve("shop");
  LeaveCampScreens(player);
  Pick(player, "That is all");
  SkipToChoice(player);

  Pick(player, "See how everyone is");
  SkipToChoice(player);
  Pick(player, "Myself");
  player.Serve("status");
  LeaveCampScreens(player);

  Pick(player, "Get ready together");
  player.Key("Up");
  player.Key("Up");
  player.Key("Return");  // 準備する
  player.Until([] { return FindGameMenu("UnitSelect") != nullptr && !UnitPreview_IsLoading(); }, "the unit selection");
  player.Serve("unit-selection");
  LeaveCampScreens(player);

  Pick(player, "Set off");
  player.Until(AtBattleTop, "the battle's command phase", "Return");
  player.Serve("battle");
}

}  // namespace

int main(int argc, char** argv) {
  const bool story_only = argc == 4 && std::string_view(argv[3]) == "story";
  if (argc != 3 && !story_only) {
    std::fputs("usage: real-window-play GAME USER [story]\n", stderr);
    return 2;
  }
  const std::unique_ptr<platform::Host> host = platform::make_desktop_host(product_name);
  const platform::HostInUse host_in_use(*host);
  const platform::HostFolders installation{.program = std::filesystem::absolute(argv[1])};
  platform::use_folders(installation.with_user_folder(std::filesystem::absolute(argv[2])));
  // Without the dialogs the launcher passes by itself.
  WireFloors();
  for (const char* name : {"ConnectNetwork", "AutoUpdate", "Vsync"}) WriteRegistryDword(0, main_section, name);

  int status = 0;
  if (StartGame()) {
    try {
      Player player;
      PlayThrough(player, story_only);
    } catch (const std::exception& failure) {
      std::printf("failed: %s\n", failure.what());
      status = 1;
    }
  } else {
    std::puts("failed: the game does not start");
    status = 1;
  }
  MainWindow().send({message_id::quit_now});
  platform::message_queue().post_quit();
  RunMainLoop();
  ShutDownGame();
  return status;
}
