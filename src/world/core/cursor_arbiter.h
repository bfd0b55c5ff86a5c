#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "device/cursor/cursor.h"
#include "platform/math/vector.h"
#include "world/input/container.h"

/// A wish for one of the `cursor_state`s. It is in force while its holder keeps it.
using CSRTYPE = int32_t;

namespace velmo::core {

/// Decides which cursor a scene shows. The newest living request of the highest key wins. Without one the cursor is the
/// normal one, but after a `refresh`, or a request that hid it, it stays hidden until the pointer moves.
class cursor_arbiter_t {
 public:
  explicit cursor_arbiter_t(inputter::container_t::cursor_t& pointer) : pointer_(pointer) {}

  [[nodiscard]] std::shared_ptr<CSRTYPE> push(int32_t key, CSRTYPE state);

  /// Sets `CursorState`. A scene that is not focused gives the normal cursor back once, and then leaves it alone.
  void apply(bool focused);

  // Both drop expired requests and apply the rest. With none left, the first hides the cursor and the second shows it.
  void refresh();
  void prune();

 private:
  struct requests_t {
    std::map<int32_t, std::vector<std::weak_ptr<CSRTYPE>>, std::greater<>> by_key;
    std::optional<math::Vector2> resting_place;  ///< The cursor is hidden while the pointer stays here.
  };

  std::shared_ptr<CSRTYPE> find_winner();
  void trim();
  void follow_pointer();
  void apply_unrequested();
  void show(CSRTYPE state);

  inputter::container_t::cursor_t& pointer_;
  std::optional<requests_t> requests_;
  CSRTYPE cursor_kind_ = cursor_state::refresh;  ///< What this scene applied last.
  bool cursor_changed_ = false;                  ///< The latest word was for a visible cursor.
};

}  // namespace velmo::core
