/*
 * Shows and plays the one-time parts of a motion, most of them built from a record and a play
 * context. Constructors take what they need from the context, and act or run uses it later, so a
 * record kept by reference must outlive its node. The unit lists are shared and may be null, which
 * is tested before they are dereferenced. The camera and quake nodes need only the battle and do
 * nothing without one.
 */
#include "battle/staging/motion/presentation.h"

#include <limits>

#include "battle/grid/grid.h"
#include "battle/hud/cockpit.h"
#include "battle/staging/definitions/motion_records.h"
#include "battle/staging/hits/hit_effect.h"
#include "battle/staging/motion/figure.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "device/sound/cache/playback.h"
#include "platform/math/bounds.h"

namespace velmo::battle::motion {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

/// Kinds 2 and 3 show the action's element.
constexpr int32_t element_combo_kind = 2;
constexpr int32_t element_rings_kind = 3;
/// The figures of kinds 33 to 38 hide the cockpit's head while they show.
constexpr int32_t first_figure_kind = 33;
constexpr int32_t last_figure_kind = 38;
constexpr double figure_head_hide = 0.75;
/// The ring of each element group's hit mark.
constexpr int32_t group_rings[] = {0, 1, 5, 4, 3, 2};

/// An empty list for a context without one.
const weak_units_t& or_empty(const std::shared_ptr<const weak_units_t>& units) {
  // Static, so that the reference handed back stays valid after the call. In the other case it is
  // valid only while someone holds the caller's list.
  static const weak_units_t none;
  return units ? *units : none;
}

hit_t hit_of(const motioninf::hitmark_t& record) {
  return {.style = record.hitmarkinf_t::kind,
          .ring = record.second,
          .scale = record.first_factor,
          .sound = record.sound,
          .volume = record.volume_factor};
}

// A unit without a cockpit counts as hidden, so a false answer also tells the caller that the
// pointer may be used.
bool cockpit_hidden(const unit::unit_t& unit) { return !unit.cockpit || !unit.cockpit->shown(); }

}  // namespace

// The user is dereferenced at once, so the context must have one when the node is built.
sound_t::sound_t(const motioninf::sound_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user), record_(record) {}

void sound_t::act(unit::unit_t&, const pointer_t&) {
  if (!record_.name.empty() && record_.volume > 0) sound::play(record_.name, record_.volume, 0);
}

// The cells are copied and the hit list is shared, so the node can start after the context is
// gone.
effect_t::effect_t(const motioninf::effect_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user),
      record_(record),
      cell_(context.cell),
      cells_(context.cells),
      hit_units_(context.covered.hit) {}

void effect_t::act(unit::unit_t& user, const pointer_t&) {
  if (!record_.steps) return;
  std::vector<grid::grid_f> cells;
  cells.reserve(cells_.size());
  for (const grid::grid_i c : cells_) cells.push_back(cell_units_of(c));
  const weak_units_t& hit = or_empty(hit_units_);
  // The hit list goes in twice, the second time as a fresh copy.
  fire_effect_definition(*record_.steps, user, cell_units_of(cell_), std::move(cells), hit, weak_units_t(hit));
}

singly_effect_t::singly_effect_t(const motioninf::singly_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user), kind_(record.id), element_(context.element) {}

void singly_effect_t::act(unit::unit_t& user, const pointer_t&) {
  // Kinds 2 and 3 are replaced by a reference looked up from the element. Another kind, say 7,
  // goes through as {7, 0} and the element plays no part.
  const effect_ref_t ref = kind_ == element_combo_kind   ? element_effect_ref(element_)
                           : kind_ == element_rings_kind ? element_effect_ref3(element_)
                                                         : effect_ref_t{kind_, 0};
  single_marker_t marker(user);
  install_effect(ref, marker, true);
}

void singly_t::act(unit::unit_t& user, const pointer_t&) {
  single_marker_t marker(user);
  install_effect(effect_, marker, true);
  // Both ends count, so 33 and 38 hide the head as well. The effect is installed even if the user
  // has no cockpit.
  if (effect_.kind >= first_figure_kind && effect_.kind <= last_figure_kind && user.cockpit) {
    user.cockpit->hide_head(figure_head_hide);
  }
}

hitmark_t::hitmark_t(const motioninf::hitmark_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user),
      record_(record),
      by_element_(context.targets.by_element),
      plain_hit_(context.targets.plain_hit) {}

void hitmark_t::act(unit::unit_t& user, const pointer_t&) {
  const hit_t hit = hit_of(record_);
  // Style 0 with a sound still goes on; only a mark with neither is dropped here.
  if (hit.style == 0 && hit.sound.empty()) return;
  if (plain_hit_) play_hit_effect_on_units(hit, user, *plain_hit_);
  if (!by_element_) return;
  for (size_t group = 0; group < by_element_->size(); ++group) {
    // A group without a list is null and is skipped.
    if (!(*by_element_)[group]) continue;
    hit_t ringed = hit;
    // The index of the group picks the ring in place of the record's own: group 2 gets ring 5. The
    // copy keeps the change out of the next group.
    ringed.ring = group_rings[group];
    play_hit_effect_on_units(ringed, user, *(*by_element_)[group]);
  }
}

// The action's voice is settled here, when the node is built, so act needs no context.
speak_t::speak_t(const motioninf::speak_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user),
      voice_(record.voice == motioninf::speak_t::action_voice ? context.voice : record.voice) {}

void speak_t::act(unit::unit_t& user, const pointer_t&) { user.play_voice(voice_); }

void lap_notice_ex::act(unit::unit_t& user, const pointer_t&) {
  if (!cockpit_hidden(user)) user.cockpit->push_message(static_cast<uint32_t>(value_), title_, text_);
}

// The cell is read when the node is built, so a user who moves before the node starts isn't
// followed.
look_pos_t::look_pos_t(const motioninf::look_user_t& record, const motioninf::play_context& context)
    : cell_(context.user->get_cell()), height_(record.height), time_(record.time) {}

look_pos_t::look_pos_t(const motioninf::look_dest_t& record, const motioninf::play_context& context)
    : cell_(context.cell), height_(record.height), time_(record.time) {}

void look_pos_t::run(const pointer_t&) {
  if (system) system->look_at(time_, cell_to_world_raised(cell_, height_, nan));
}

look_suffers_t::look_suffers_t(const motioninf::look_suffers_t& record, const motioninf::play_context& context)
    : units_(context.targets.all), height_(record.height), time_(record.time) {}

void look_suffers_t::run(const pointer_t&) {
  if (!units_ || !system) return;
  std::vector<math::Vector3> points;
  for (const auto& weak : *units_) {
    // Units that are gone by now are left out, and the others count with the cell they have now,
    // not the one they had when the node was built.
    if (const std::shared_ptr<unit::unit_t> unit = weak.lock()) points.push_back(grid::to_world(unit->cell, nan));
  }
  // With no unit left there is nothing to enclose, and the camera stays as it is.
  if (points.empty()) return;
  const math::Sphere sphere = math::bounding_sphere(points);
  // The height is added to the middle of the sphere: a centre at y 1.5 and a height of 2 give a
  // look at y 3.5.
  system->look_at(time_, sphere.center + math::Vector3{0, height_, 0});
  system->skip_next_step();
}

void quake_t::run(const pointer_t&) {
  if (system) system->quake(record_.amplitude, record_.seconds);
}

}  // namespace velmo::battle::motion
