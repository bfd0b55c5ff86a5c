#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/phase/phase.h"
#include "platform/math/vector.h"
#include "vlib/text/basic_string.h"

namespace menu2 {
class CMenu2;
}

/// The menus of the player's command phase: a grid menu of battle texts that shows while its task is active, with the
/// money display and the map's cursor hidden meanwhile.
namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase::manual {

class manual_phase_t;

struct menu_entry_t {
  basic_string_t label;
  intptr_t value = 0;
  bool enabled = true;
  /// Why an entry that shows as it is cannot be chosen now: it is greyed, says so in its balloon, and choosing it
  /// is refused. Empty for one that can be chosen.
  basic_string_t refusal;
};

/// A task that shows a menu while it is the top of the stack. Deciding an entry and cancelling are the subclass's.
class menu_task_t : public task_t {
 public:
  /// Seconds in which the pointer's glide to the menu moves no cursor on the map.
  static constexpr double glide_seconds = 2.0;

  menu_task_t(std::weak_ptr<menu_task_t> self, manual_phase_t& phase);

  /// The menu shows again with its cursor where it was.
  void activate(int32_t argument) override;
  void deactivate(int32_t argument) override;

 protected:
  /// The rows, top first; a caption is a row that cannot be chosen.
  virtual std::vector<menu_entry_t> entries() = 0;
  virtual void on_decide(intptr_t value) = 0;
  virtual void on_cancel() { finish(0); }
  /// The unit beside which the menu shows; none centres it on the screen.
  virtual unit::unit_t* beside() const { return nullptr; }

  std::shared_ptr<menu_task_t> keep() const { return self_.lock(); }

 private:
  void decided(menu2::CMenu2& menu, bool decided);
  void place(menu2::CMenu2& menu) const;

  std::weak_ptr<menu_task_t> self_;
  manual_phase_t* phase_;
  std::weak_ptr<menu2::CMenu2> menu_;
  std::vector<intptr_t> refused_;  ///< The values of the entries that are refused.
  int32_t row_ = 0;
};

/// A question answered by yes or no, "confirm"; cancelling answers no. The answer is given before the task ends.
class confirmation_t final : public menu_task_t {
 public:
  using answer_t = std::function<void(bool yes)>;

  confirmation_t(std::weak_ptr<confirmation_t> self, manual_phase_t& phase, int32_t question_id, answer_t answer);

  const char* name() const override { return "confirm"; }

 private:
  std::vector<menu_entry_t> entries() override;
  void on_decide(intptr_t value) override;
  void on_cancel() override;

  int32_t question_id_;
  answer_t answer_;
};

/// A battle text of the group of labels.
basic_string_t label_text(int32_t id);

}  // namespace velmo::battle::phase::manual
