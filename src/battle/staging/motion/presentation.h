#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/staging/effects/effect_definitions.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/motion/node.h"
#include "gamedata/grid/cell.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle::motioninf {
struct play_context;
struct sound_t;
struct effect_t;
struct singly_t;
struct hitmark_t;
struct speak_t;
struct quake_t;
struct look_user_t;
struct look_dest_t;
struct look_suffers_t;
}  // namespace velmo::battle::motioninf

// What a motion shows and plays besides its figures: sounds, effects, hit marks, voices, messages, the camera and
// quakes. Each acts once when it starts.
namespace velmo::battle::motion {

class sound_t final : public flash_unit_t {
 public:
  sound_t(const motioninf::sound_t& record, const motioninf::play_context& context);
  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  const motioninf::sound_t& record_;
};

/// Fires an effect definition from the user at the action's target cell and on the units it hit.
class effect_t final : public flash_unit_t {
 public:
  effect_t(const motioninf::effect_t& record, const motioninf::play_context& context);
  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  const motioninf::effect_t& record_;
  grid::grid_i cell_;
  std::vector<grid::grid_i> cells_;
  std::shared_ptr<const weak_units_t> hit_units_;
};

/// An immediate effect on the user; kinds 2 and 3 take the action's element.
class singly_effect_t final : public flash_unit_t {
 public:
  singly_effect_t(const motioninf::singly_t& record, const motioninf::play_context& context);
  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  int32_t kind_;
  int32_t element_;
};

/// An immediate effect on the unit; a figure of kinds 33 to 38 hides the head of its cockpit for a moment.
class singly_t final : public flash_unit_t {
 public:
  singly_t(unit::unit_t& user, const effect_ref_t& effect) : flash_unit_t(user), effect_(effect) {}
  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  effect_ref_t effect_;
};

/// The hit mark on the hit targets: those that show an element get the ring of its group.
class hitmark_t final : public flash_unit_t {
 public:
  using by_element_t = std::array<std::shared_ptr<weak_units_t>, 6>;

  hitmark_t(const motioninf::hitmark_t& record, const motioninf::play_context& context);
  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  const motioninf::hitmark_t& record_;
  std::shared_ptr<const by_element_t> by_element_;
  std::shared_ptr<const weak_units_t> plain_hit_;
};

class speak_t final : public flash_unit_t {
 public:
  speak_t(unit::unit_t& user, int32_t voice) : flash_unit_t(user), voice_(voice) {}
  /// A voice of -1 is the action's.
  speak_t(const motioninf::speak_t& record, const motioninf::play_context& context);
  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  int32_t voice_;
};

/// A message on the unit's cockpit, in a colour.
class lap_notice_ex final : public flash_unit_t {
 public:
  lap_notice_ex(unit::unit_t& user, basic_string_t title, basic_string_t text, int32_t value)
      : flash_unit_t(user), title_(std::move(title)), text_(std::move(text)), value_(value) {}
  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  basic_string_t title_;
  basic_string_t text_;
  int32_t value_;
};

/// The camera looks at a cell, raised by a height, over a time.
class look_pos_t final : public node_t {
 public:
  /// At the user's cell.
  look_pos_t(const motioninf::look_user_t& record, const motioninf::play_context& context);
  /// At the action's target cell.
  look_pos_t(const motioninf::look_dest_t& record, const motioninf::play_context& context);
  void run(const pointer_t& self) override;

 private:
  grid::grid_i cell_;
  float height_;
  float time_;
};

/// The camera looks at the middle of the action's targets.
class look_suffers_t final : public node_t {
 public:
  look_suffers_t(const motioninf::look_suffers_t& record, const motioninf::play_context& context);
  void run(const pointer_t& self) override;

 private:
  std::shared_ptr<const weak_units_t> units_;
  float height_;
  float time_;
};

class quake_t final : public node_t {
 public:
  explicit quake_t(const motioninf::quake_t& record) : record_(record) {}
  void run(const pointer_t& self) override;

 private:
  const motioninf::quake_t& record_;
};

}  // namespace velmo::battle::motion
