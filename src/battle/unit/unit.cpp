/*
 * Builds a fighter, keeps its rules snapshot and cockpit in step with it, and takes it off the map
 * when it is defeated. The constructor derives flags and size from the race and appearance, then
 * makes the puppet, items, passives and cockpit in that order and registers the unit with the
 * battle. Rules values are read through logical(), which builds a snapshot on demand; dropping it
 * makes the next reader build a new one. Poses, dimming, hover rest and held positions are lent as
 * handles and end when the last holder lets go. Removal runs through a separate node that waits
 * for the last queued motion.
 */
#include "battle/unit/unit.h"

#include <cmath>
#include <set>

#include "battle/hud/cockpit.h"
#include "battle/phase/unit_result.h"
#include "battle/staging/fixtures/attendant.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/motion/container.h"
#include "battle/staging/recipes.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/puppet.h"
#include "battle/unit/units.h"
#include "gamedata/config/config.h"
#include "gamedata/config/config_ids.h"
#include "world/renderer/camera.h"

namespace velmo::battle::unit {
namespace {

/// The serial of the unit made last; units of every battle share it.
uint64_t last_serial = 0;

constexpr int32_t special_attendant_kind = 201;
constexpr int32_t special_size_config = 87;
constexpr float stay_brightness = 0.5f;
constexpr int32_t fallen_anime_kind = 1;
constexpr double fallen_anime_seconds = 20.0;

// The top byte of a record id tells its kind: 0x11000101 >> 24 is 0x11, a condition.
constexpr int32_t condition_id_kind = 0x11;

// These four bits follow the race and side alone: one passed in by the creator is cleared when the
// race does not grant it. The other bits pass through unchanged.
uint32_t derived_flags(uint32_t flags, const bt_race_t& race, int32_t side) {
  const auto assign = [&](uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; };
  assign(flag::main_party, (race.flags & race_flag::main) && side == side::player);
  assign(flag::anonymous, race.flags & race_flag::obscurity);
  assign(flag::healed_by_reversal, race.flags & race_flag::healed_by_reversal);
  assign(flag::immobile_object, race.flags & race_flag::immobile_object);
  return flags;
}

float size_factor(uint32_t creation_flags, const bt_race_t& race) {
  if (!(creation_flags & flag::special) || (race.flags & race_flag::fixed_size)) return 1.0f;
  return get_config_float(special_size_config, 1.0f);
}

bool same(const math::Vector3& a, const math::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// Members are initialised in the order the class declares them, and several depend on earlier
// ones: battle_id on data and units, the body size on scale. The parameter `data` has been moved
// from, so everything after it reads this->data.
unit_t::unit_t(std::weak_ptr<unit_t> self, const creation_context_t& context, int32_t side, unit_dat_ptr data,
               const bt_unit_t* appearance, grid::grid_i start, int32_t direction, uint32_t flags,
               std::vector<int32_t> carried)
    : has_shared_from_this(std::move(self)),
      system(context.system),
      units(context.units),
      data(std::move(data)),
      race_record(&this->data->race_record()),
      battle_id(take_battle_id(this->data->race())),
      serial(++last_serial),
      unit_id(this->data->race()),
      race_value_a(race_record->level_key),
      race_value_b(race_record->file_index),
      appearance(appearance),
      flags(derived_flags(flags, *race_record, side)),
      side(side),
      scale((appearance ? appearance->image_scale : 1.0f) * size_factor(flags, *race_record)),
      body_width((appearance ? appearance->body_width : 0) * scale),
      body_height((appearance ? appearance->body_height : 0) * scale),
      passives(*this),
      items(*this, this->data->capacity()),
      hover_height(appearance ? appearance->height_offset : 0),
      home(start),
      cell(start),
      facing(direction) {
  // Made in the body because the puppet's constructor reads this unit's size, scale and hover
  // height.
  puppet_holder = pre_shared::make<puppet_t>(*system, *this, appearance, start, direction);
  puppet = puppet_holder.get();
  // this->flags holds the derived bits; the bare name `flags` is the creator's parameter, in which
  // main_party may differ.
  items.add_items(this->flags & flag::main_party ? this->data->items() : carried);
  if (appearance) passives.init_passives(appearance->specials[0], appearance->specials[1], side, this->flags);
  cockpit = pre_shared::make<cockpit_t>(*system, *this);

  const std::shared_ptr<unit_t> me = shared_from_this();
  system->field.add(me);
  system->suicidables.adopt(me);
  if (this->flags & flag::special) {
    attendant = attendant::make_attendant(special_attendant_kind, puppet_holder, scale, *system);
  }
  if (hover_height > 0) {
    hover = std::make_shared<fluffy_t>(puppet->model(), hover_height);
    system->advancers.add(hover);
  }
  bookkeeping_pending = true;
}

unit_t::~unit_t() = default;

// Runs while members are still being initialised, so it may read only those declared before
// battle_id. The unit's flags are not set yet, which is why the race's bit is tested here and not
// flag::anonymous.
gameid::UNIT_ID unit_t::take_battle_id(int32_t id) const {
  if (data->race_record().flags & race_flag::obscurity) return units->generate_battle_id();
  return units->allocate_battle_id(id);
}

const math::Vector3& unit_t::effect_origin() const {
  static const math::Vector3 origin{};
  return origin;
}

// Callers share ownership, so a snapshot they hold stays valid, though out of date, after the unit
// drops it.
std::shared_ptr<logical_t> unit_t::logical() {
  if (!snapshot) snapshot = pre_shared::make<logical_t>(*this);
  return snapshot;
}

void unit_t::invalidate_logical(bool refresh) {
  snapshot.reset();
  if (!refresh || !cockpit) return;
  // The snapshot must be reset before this, as condition_ids() builds the new one through
  // logical(). That happens even when the cockpit is hidden.
  const std::vector<int32_t> conditions = condition_ids();
  if (cockpit->shown()) cockpit->refresh(conditions);
}

std::vector<int32_t> unit_t::condition_ids() {
  // The set merges the several records one condition can bring and puts the ids in ascending
  // order.
  std::set<int32_t> ids;
  // The unit's own `snapshot` keeps this list alive during the loop, so the body must not
  // invalidate it.
  for (const passiveinf::passive_ptr& record : *logical()->passives) {
    if (static_cast<uint32_t>(record->id) >> 24 == condition_id_kind) ids.insert(record->id);
  }
  return {ids.begin(), ids.end()};
}

// Needs all three for the fixed cell: an immobile unit, a living hold token and a cell set by the
// system. Otherwise it gives `home`, not `cell`, which only follows the model.
grid::grid_i unit_t::get_cell() const {
  if ((flags & flag::immobile_object) && !position_token.expired() && system->fixed_cell_set) return system->fixed_cell;
  return home;
}

std::shared_ptr<void> unit_t::hold_position() {
  if (!(flags & flag::immobile_object)) return nullptr;
  std::shared_ptr<void> token = position_token.lock();
  // The unit keeps just a weak reference, so the hold ends with its last holder. Overlapping
  // callers share one token.
  if (!token) position_token = token = std::make_shared<int32_t>();
  return token;
}

void unit_t::sync_cell() {
  const math::Vector3 at = puppet->grid_position();
  // grid_position() puts the row in y and the height in z. `home` is left alone, so the cell that
  // get_cell() gives does not move with the model.
  cell = {grid::round_to_cell(at.x), grid::round_to_cell(at.y)};
  facing = puppet->direction();
}

void unit_t::set_cockpit_visible(bool show) {
  if (!cockpit) return;
  if (show && out == out_state::in_battle) {
    // Makes the next pre_draw() place the cockpit even if neither camera nor model has moved.
    view_stamp = 0;
    cockpit->refresh(condition_ids());
  } else {
    cockpit->clear();
  }
}

void unit_t::refresh_cockpit() {
  if (!cockpit || cockpit->shown()) return;
  // Showing fills in the contents and hiding clears the cockpit again at once, so it stays hidden.
  // For a unit out of the battle both calls just clear.
  set_cockpit_visible(true);
  set_cockpit_visible(false);
}

std::shared_ptr<void> unit_t::hold_hover() { return hover ? hover->hold() : nullptr; }

std::shared_ptr<float> unit_t::hold_brightness(float brightness) { return puppet->hold_brightness(brightness); }

std::shared_ptr<double> unit_t::hold_fade(double alpha) { return puppet->hold_fade(alpha); }

std::shared_ptr<void> unit_t::play_motion(const basic_string_t& name) {
  // Any state but in_battle replaces the requested pose, so a unit that was withdrawn also gets
  // "DAMAGE".
  if (out < 1) return puppet->play_motion(name, true);
  return puppet->play_motion("DAMAGE", false);
}

// The caller owns the handle and the unit only watches it. A second call while it lives returns
// the same one, so the pose and dimming are not applied twice; the snapshot is dropped either way.
std::shared_ptr<void> unit_t::start_stay() {
  snapshot.reset();
  if (std::shared_ptr<stay_t> held = stay.lock()) return held;
  auto held = std::make_shared<stay_t>(play_motion("STAY"), hold_brightness(stay_brightness));
  stay = held;
  return held;
}

void unit_t::end_stay() {
  // Empties the shared object itself, so pose and dimming end even while a phase still holds the
  // handle. The reset after it makes the next start_stay() create a new handle instead of
  // returning the emptied one.
  if (const std::shared_ptr<stay_t> held = stay.lock()) *held = {};
  stay.reset();
}

void unit_t::kill_onself(const phase::unit_result_t& result, double seconds) {
  // A state set earlier, such as fallen or withdrawn, is kept; only a dead unit still counted as
  // in battle becomes gone.
  if (out == out_state::in_battle && !logical()->alive) {
    out = out_state::gone;
    fall_action_count = system->action_count;
    if (cockpit) cockpit->quiet[1] = true;
  }
  // The result is not kept: the node's constructor registers it with the battle's containers,
  // through which it lives on.
  pre_shared::make<kill_onself::dying_t>(shared_from_this(), result, seconds);
}

void unit_t::set_last_hit(const std::shared_ptr<unit_t>& source, bool credit) {
  if (!source) return;
  // Ids, flags and side are copied so that they can still be read after the source unit has gone;
  // its data and the unit itself are held weakly.
  last_hit = {source->battle_id, source->unit_id, source->flags, source->side, source->data, source};
  if (credit) credited_hit = last_hit;
}

void unit_t::clear_last_hit() { last_hit = {}; }

void unit_t::set_out_state(int32_t state) {
  // The first exit stands: a unit marked fallen cannot later become withdrawn, and its action
  // count is not overwritten.
  if (out != out_state::in_battle) return;
  out = state;
  fall_action_count = system->action_count;
  if (state != out_state::in_battle && cockpit) cockpit->quiet[1] = true;
}

bool unit_t::has_left() { return logical()->left; }

void unit_t::reroll_chances() {
  for (auto& [id, chance] : chance_bags) chance.current = chance.bag.pop();
  move_or_act = 0;
}

std::shared_ptr<void> unit_t::show_affinity(float fraction) {
  return cockpit ? cockpit->show_affinity(fraction) : nullptr;
}

void unit_t::push_message(uint32_t colour, const basic_string_t& speaker, const basic_string_t& text) {
  if (cockpit && !cockpit->quiet[0]) cockpit->push_message(colour, speaker, text);
}

motion::container_t* unit_t::motions() const { return puppet->motions(); }

int32_t unit_t::miasma_reward() const { return unit_miasma_reward(*race_record, data->level()).miasma; }

void unit_t::pre_draw(const graphic::view_t&) {
  if (!cockpit) return;
  const std::shared_ptr<puppet::puppet3d_t>& model = puppet->model();
  // Set before the early return below, since a fade can change while camera and model stand still.
  cockpit->placement.alpha = model ? model->evaluate_alpha() : 1.0;
  const math::Vector3 world = puppet->position();
  // last_world starts as NaN, which equals nothing, so the first draw always projects.
  if (view_stamp == renderer::view_stamp && same(world, last_world)) return;
  last_world = world;
  view_stamp = renderer::view_stamp;
  const renderer::marker_t marker =
      renderer::project_to_screen(projection, radius, world, projection_offsets[0], projection_offsets[1]);
  // Projected in back-buffer pixels, which the cockpit then counts in.
  cockpit->placement.absolute = true;
  cockpit->placement.x = marker.position.x;
  cockpit->placement.y = marker.position.y;
  cockpit->placement.sx = cockpit->placement.sy = marker.scale;
  cockpit->drawer::node_t::set_order(marker.order);
}

unit_t::fluffy_t::fluffy_t(std::weak_ptr<puppet::puppet3d_t> model, float amplitude)
    : target_(std::move(model)), amplitude_(amplitude) {}

// Moves in fixed ticks and carries the remainder over, so the bob does not depend on the frame
// rate: a step of 0.012 runs two ticks and leaves 0.002. Each tick closes 2% of the gap to the
// target, which swings by a quarter of the amplitude either way. While held, the target is 0 but
// the phase runs on, so both holding and releasing ease the model over without a jump.
void unit_t::fluffy_t::advance(const core::step_input_t& step) {
  constexpr double tick = 0.005;
  constexpr double phase_step = 0.01;
  constexpr float swing = 0.25f;
  constexpr float follow = static_cast<float>(0.005 * 4.0);
  if (!step.running) return;
  accumulator_ += step.advance_dt;
  while (accumulator_ >= tick) {
    accumulator_ -= tick;
    phase_ += phase_step;
    const float target = hold_.expired() ? static_cast<float>(std::sin(phase_)) * amplitude_ * swing : 0.0f;
    offset_ += (target - offset_) * follow;
  }
  if (const std::shared_ptr<puppet::puppet3d_t> model = target_.lock()) model->set_offset({0, offset_, 0});
}

std::shared_ptr<void> unit_t::fluffy_t::hold() {
  std::shared_ptr<void> token = hold_.lock();
  if (!token) hold_ = token = std::make_shared<int32_t>();
  return token;
}

unit_t::kill_onself::dying_t::dying_t(std::weak_ptr<dying_t> self, const std::shared_ptr<unit_t>& unit,
                                      const phase::unit_result_t& result, double seconds)
    : unit_(unit) {
  unit->finish_battle(&result);
  system_t& system = *unit->system;
  const std::shared_ptr<dying_t> me(self);
  system.advancers.add(me);
  system.suicidables.adopt(me);

  // Read after finish_battle(), and from the snapshot, not from the unit's own `out`.
  const int32_t shown_out = unit->logical()->out;
  motion::container_t& motions = *unit->motions();
  motion::node_pointer_t tail = motions.joined();
  if (shown_out == out_state::withdrawn) {
    const int32_t reward = unit->miasma_reward();
    if ((unit->flags & flag::anonymous) && reward >= 1) {
      // The reward is captured by value, so the callback does not need the unit when the queue
      // reaches it.
      tail = motion::push_callback(tail, [&system, reward] { system.add_miasma(static_cast<float>(reward)); });
    }
    tail = motion::push_singly_id(motions, tail, immediate_kind::magic_square);
  } else if (shown_out != out_state::in_battle) {
    // Reached by fallen, fallen_credited and gone units; one whose snapshot still says in_battle
    // gets neither visual and goes straight to the dying motion.
    tail = motion::push_passive_anime(motions, tail, fallen_anime_kind, false, fallen_anime_seconds);
  }
  // Held weakly: its expiry is the signal that advance() waits for.
  motion_ = motion::push_dying(motions, tail, seconds);
}

void unit_t::kill_onself::dying_t::advance(const core::step_input_t& step) {
  if (!step.running || !motion_.expired()) return;
  // The locked pointer keeps the unit alive through both calls, so removing it from the container
  // cannot destroy it before suicide(). If the unit has already gone, only this node ends.
  if (const std::shared_ptr<unit_t> unit = unit_.lock()) {
    unit->units->remove(unit.get());
    unit->suicide();
  }
  suicide();
}

std::vector<grid::grid_i> rect_cells(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  std::vector<grid::grid_i> cells;
  // The 64-bit counters let the loops end even when a corner is the largest int32_t, where a
  // 32-bit one would overflow. Corners (0,0) and (2,1) give six cells, (0,0), (1,0), (2,0) first;
  // a second corner below the first gives none.
  for (int64_t y = y0; y <= y1; ++y) {
    for (int64_t x = x0; x <= x1; ++x) cells.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
  }
  return cells;
}

}  // namespace velmo::battle::unit
