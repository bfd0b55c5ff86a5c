/*
 * Builds a menu afresh from the subclass's rows at each activation and sends the player's answer
 * back to the subclass. Activation places the menu, quiets the map's cursor and remembers which
 * values are refused; deactivation saves the row and enables the grid changer again. A decision
 * passes through one filter, which plays the sound and drops rows that cannot be chosen before the
 * subclass hears of it.
 */
#include "battle/command/command_menu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/screen/screen.h"
#include "battle/command/manual_phase.h"
#include "battle/command/text_ids.h"
#include "battle/command/views/view_menu.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid_changer.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "gamedata/text/text_table.h"
#include "menu/menu2/grid/menu2.h"
#include "world/renderer/camera.h"

namespace velmo::battle::phase::manual {
namespace {

constexpr uint32_t unavailable_colour = 0xFF707078;
constexpr uint32_t caption_colour = 0xFFFFE0A0;

/// In back-buffer pixels: from the unit to the menu beside it, and from the menu to the screen's edge.
constexpr float unit_gap = 48;
constexpr float screen_margin = 24;

constexpr intptr_t answer_yes = 1;
constexpr intptr_t answer_no = 0;

// The order of the tests matters. A refused row gets no unselectable flag, so the cursor can rest
// on it and show its balloon. An enabled row is taken before the value is looked at, which lets
// the answer no use 0. Of the disabled rows, a non-zero value gives a grey entry and 0 a centred
// caption, as with the question {text, 0, false}.
menu2::CMenu2Item make_row(const menu_entry_t& entry) {
  using namespace menu2::cell_flag;
  const std::string_view label = entry.label.view();
  if (!entry.refusal.empty()) return {0, label, unavailable_colour, entry.value, entry.refusal.view()};
  if (entry.enabled) return menu2::CMenu2Item(label, entry.value);
  if (entry.value != 0) return {unselectable, label, unavailable_colour, entry.value};
  return {unselectable | hide_cursor | no_click | no_decide | align_centre, label, caption_colour, 0};
}

}  // namespace

basic_string_t label_text(int32_t id) { return get_bt_text_entry(id); }

menu_task_t::menu_task_t(std::weak_ptr<menu_task_t> self, manual_phase_t& phase)
    : task_t(phase), self_(std::move(self)), phase_(&phase) {}

void menu_task_t::activate(int32_t) {
  // The task holds the menu, so a shared pointer in the menu's callback would form a cycle.
  std::weak_ptr<menu_task_t> weak = self_;
  const auto menu = views::make_menu([weak](menu2::CMenu2& shown, bool decided, std::optional<menu2::GridT>, bool) {
    if (const auto task = weak.lock(); task && task->active()) task->decided(shown, decided);
  });
  // The rows may differ from the last activation, so the refused values are gathered again.
  refused_.clear();
  for (const menu_entry_t& entry : entries()) {
    menu->Items().push_back(make_row(entry));
    if (!entry.refusal.empty()) refused_.push_back(entry.value);
  }
  menu->SetCursor({0, row_});  // Or the next that can be chosen.
  place(*menu);
  if (grid::grid_changer_t* changer = phase_->grid_changer()) {
    changer->enabled = false;
    changer->suppress_hover(glide_seconds);
  }
  if (phase_->cursor()) hold(phase_->cursor()->mute());
  menu_ = menu;
  hold(menu);
  hold(system->hold_hud_hidden());
}

void menu_task_t::place(menu2::CMenu2& menu) const {
  const unit::unit_t* unit = beside();
  if (!unit || !unit->puppet) return;
  const math::Vector3 at = renderer::frame_capture.project(unit->puppet->position());
  // A position that projects to NaN leaves the menu where it was made.
  if (std::isnan(at.x) || std::isnan(at.y)) return;
  // The size must be settled before it is read for the clamping below.
  menu.AutoSize();
  const math::Vector2 size = menu.GetSize();
  const float right = static_cast<float>(ScreenWidth) - size.x - screen_margin;
  const float bottom = static_cast<float>(ScreenHeight) - size.y - screen_margin;
  // On a screen 1280 wide with a menu 300 wide, right is 956: a unit at x 1000 asks for 1048 and
  // gets 956. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow, when the menu is larger than the screen.
  menu.SetPosition({std::clamp(at.x + unit_gap, screen_margin, std::max(screen_margin, right)),
                    std::clamp(at.y - size.y / 2, screen_margin, std::max(screen_margin, bottom))});
}

void menu_task_t::deactivate(int32_t argument) {
  // If the menu has already gone, the row saved earlier stays.
  if (const auto menu = menu_.lock()) row_ = menu->GetCursor().row;
  if (grid::grid_changer_t* changer = phase_->grid_changer()) changer->enabled = true;  // For a view that comes next.
  task_t::deactivate(argument);
}

void menu_task_t::decided(menu2::CMenu2& menu, bool decided) {
  const std::shared_ptr<menu_task_t> alive = keep();  // The answer may end the task.
  if (!decided) {
    views::play_cancel();
    on_cancel();
    return;
  }
  const menu2::CMenu2Item* item = menu.CurrentItem();
  if (!item || item->Has(menu2::cell_flag::unselectable)) return;
  // A refused entry plays its own sound and leaves the menu open.
  if (std::ranges::find(refused_, item->value) != refused_.end()) return views::play_refusal();
  views::play_confirm();
  on_decide(item->value);
}

confirmation_t::confirmation_t(std::weak_ptr<confirmation_t> self, manual_phase_t& phase, int32_t question_id,
                               answer_t answer)
    : menu_task_t(std::move(self), phase), question_id_(question_id), answer_(std::move(answer)) {}

std::vector<menu_entry_t> confirmation_t::entries() {
  return {{label_text(question_id_), 0, false},
          {label_text(text_id::yes), answer_yes},
          {label_text(text_id::no), answer_no}};
}

void confirmation_t::on_decide(intptr_t value) {
  const auto alive = keep();
  answer_(value == answer_yes);
  finish(0);
}

// Takes the same path as choosing no, so the callback runs with false and the task finishes.
void confirmation_t::on_cancel() { on_decide(answer_no); }

}  // namespace velmo::battle::phase::manual
