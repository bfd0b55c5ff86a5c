#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "vlib/text/basic_string.h"

namespace velmo::battle {
class system_t;
}

/// The banners of a battle: a band across the screen with one line of text, which fades in, stays and fades out. Each
/// kind of notice has its own queue and its own height on the screen, so that a banner waits only for the ones of its
/// kind before it.
///
///     notice::post(battle, notice::kind::phase, text, 1.5);
namespace velmo::battle::notice {

namespace kind {
inline constexpr int32_t title = 0;        ///< The stage's title.
inline constexpr int32_t action = 1;       ///< What an action tells, such as a theft.
inline constexpr int32_t stage_texts = 2;  ///< The stage's two texts.
inline constexpr int32_t phase = 3;        ///< A turn's start and the battle's result.
inline constexpr int32_t count = 4;
}  // namespace kind

/// One banner waiting for its turn.
struct entry_t {
  basic_string_t text;
  double seconds = 0;
  int32_t state = 0;
};

/// A kind of notice: its queue, the battle that shows it, and where its band lies between the two heights of
/// banners.
struct kind_t {
  std::deque<entry_t> queue;
  system_t* system = nullptr;
  float factor = 0;
  float y = 0;                 ///< From the middle of the screen, in points of the virtual screen.
  std::weak_ptr<void> banner;  ///< The one on the screen,
  entry_t shown;               ///< with its entry.
};

/// The table of the kinds. Null for a number that names none.
kind_t* find_kind(int32_t number);

/// Queues the text under the kind for the battle, and shows it when none of its kind is on the screen. An empty text
/// and an unknown kind show nothing.
void post(system_t& system, int32_t kind, basic_string_t text, double seconds);

/// Shows the next banner of the kind, when it has one waiting and none on the screen.
void build_banner(int32_t kind);

/// Whether a banner of the kind is on the screen or waiting.
bool busy(int32_t kind);

/// The stage's title and its two texts, as the player's first phase shows them.
void show_stage_notice(system_t& system);

/// Forgets every queue and banner; once no battle is left.
void release_banners();

}  // namespace velmo::battle::notice
