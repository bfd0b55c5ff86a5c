#pragma once

#include <stdexcept>
#include <string_view>

#include "replay/game.h"

namespace replay {

/// A line cannot be understood or carried out. The text names the line.
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Plays the lines of docs/replay.md, in UTF-8, until they or the game end.
void play(Game& game, std::string_view script);

/// The whole text as a decimal number.
int64_t parse_number(std::string_view text);

}  // namespace replay
