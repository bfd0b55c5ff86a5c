#pragma once

#include <span>
#include <string_view>

#include "base/support/game_folder.h"
#include "platform/support/sounds.h"
#include "platform/support/virtual_host.h"

/// An empty installation and a sound device on a headless host, with all that it plays recorded.
///
///     Listener ear;
///     ear.write("sound\\se001.wav", Level(10000, 1));
///     PlaySe("se001");
///     EXPECT_EQ(ear.run(0.1).back().left, 10000);
class Listener : public VirtualHost {
 public:
  Listener();
  ~Listener();

  void write(std::string_view game_path, const audio::Pcm& sound) const { folder.write(game_path, WaveFile(sound)); }

  /// Lets time pass and timers run. Answers what was heard meanwhile.
  std::vector<audio::Frame> run(double seconds);

  /// The left side, after the moment that a change of volume takes.
  int level() { return run(0.02).back().left; }

  GameFolder folder;
};
