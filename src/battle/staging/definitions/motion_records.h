#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/staging/effects/effect_definitions.h"
#include "field/puppet/bt_puppet.h"
#include "gamedata/grid/cell.h"
#include "vlib/node/multi_queue.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle::phase {
struct unit_result_t;
}

/// The records of a motion definition: what happens at one moment of an action's motion. Each makes its motion node
/// behind a node of the chain and answers the place behind that node.
namespace velmo::battle::motioninf {

inline constexpr double unset_time = std::numeric_limits<double>::quiet_NaN();

/// Units that an action reached, as the nodes of its motion read them.
struct target_set_t {
  using units_t = weak_units_t;
  static constexpr size_t element_groups = 6;
  using by_element_t = std::array<std::shared_ptr<units_t>, element_groups>;

  /// In the order of the results. With `covered`, a result's cover unit stands in for its unit.
  target_set_t(const std::vector<phase::unit_result_t>& results, bool covered);

  const std::vector<phase::unit_result_t>* source;
  std::shared_ptr<units_t> all;
  /// Shares `all` when every unit was hit.
  std::shared_ptr<units_t> hit;
  /// Hit units by the group of the element they show; null when none shows one.
  std::shared_ptr<by_element_t> by_element;
  /// Hit units that show no element; shares `hit` when none shows one, null when empty otherwise.
  std::shared_ptr<units_t> plain_hit;
};

/// What one playing of a definition tells the nodes that its records make.
struct play_context {
  std::shared_ptr<unit::unit_t> user;
  int32_t element = 0;
  int32_t voice = 0;  ///< For voice records of kind -1.
  grid::grid_i cell;
  std::vector<grid::grid_i> cells;
  target_set_t targets;
  target_set_t covered;
  double time = 0;  ///< The moment of the records being made.
  const puppet::timing_t* timing = nullptr;
};

class inf_t {
 public:
  explicit inf_t(int32_t kind) : kind(kind) {}
  inf_t(const inf_t&) = delete;
  inf_t& operator=(const inf_t&) = delete;
  virtual ~inf_t() = default;

  /// Emplaces the record's node behind `after`.
  virtual multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                              const play_context& context) const = 0;

  const int32_t kind;
};

/// Record kinds as the file numbers them.
namespace kind {
inline constexpr int32_t timing = -6;
inline constexpr int32_t option = -4;
inline constexpr int32_t hitmark = -3;
inline constexpr int32_t anchor = -2;
inline constexpr int32_t sound = 0;
inline constexpr int32_t quake = 1;
inline constexpr int32_t dark = 2;
inline constexpr int32_t step = 3;
inline constexpr int32_t effect = 4;
inline constexpr int32_t singly = 5;
inline constexpr int32_t speak = 6;
inline constexpr int32_t look_user = 7;
inline constexpr int32_t look_dest = 8;
inline constexpr int32_t look_suffers = 9;
inline constexpr int32_t clear = 10;
inline constexpr int32_t jump = 11;
}  // namespace kind

/// The hit mark, played on the targets at every hit time: the hit style in `kind`, its ring in `second`, its scale in
/// `first_factor`, and `sound` at `volume_factor`.
struct hitmark_t final : inf_t, puppet::hitmarkinf_t {
  hitmark_t() : inf_t(kind::hitmark) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
};

struct sound_t final : inf_t {
  sound_t() : inf_t(kind::sound) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  basic_string_t name;
  float volume = 1;
};

struct quake_t final : inf_t {
  quake_t() : inf_t(kind::quake) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  float amplitude = 0.5f;
  double seconds = 0.5;
};

/// The map darkens to `level` and recovers. A NaN `time` holds it to the motion's end.
struct dark_t final : inf_t {
  dark_t() : inf_t(kind::dark) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  float level = 0.5f;
  double time = unset_time;
  double fade_in = 0.25;
  double fade_out = 0.5;
};

/// The user steps `distance` cells the way it faces and back.
struct step_t final : inf_t {
  step_t() : inf_t(kind::step) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  float distance = 0.49f;
  double time = unset_time;
  double forward_time = 0.1;
  double back_time = 0.1;
};

struct effect_t final : inf_t {
  effect_t() : inf_t(kind::effect) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  int32_t effect_id = 0;
  const battle::effect_steps_t* steps = nullptr;  ///< Null for an id without a definition.
};

struct singly_t final : inf_t {
  singly_t() : inf_t(kind::singly) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  int32_t id = 0;
};

struct speak_t final : inf_t {
  static constexpr int32_t action_voice = -1;

  speak_t() : inf_t(kind::speak) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  int32_t voice = 0;
};

/// A camera move: to the user's cell, the target cell or the targets, raised by `height`, over `time` seconds.
struct look_t : inf_t {
  using inf_t::inf_t;
  float height = 0;
  float time = 3;
};

struct look_user_t final : look_t {
  look_user_t() : look_t(kind::look_user) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
};

struct look_dest_t final : look_t {
  look_dest_t() : look_t(kind::look_dest) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
};

struct look_suffers_t final : look_t {
  look_suffers_t() : look_t(kind::look_suffers) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
};

/// Units turn transparent to `level` of their alpha and come back.
struct clear_t final : inf_t {
  /// Which units fade.
  static constexpr int32_t user = 0;
  static constexpr int32_t all_targets = 1;
  static constexpr int32_t hit_targets = 2;

  clear_t() : inf_t(kind::clear) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  float level = 0;
  double time = unset_time;
  double fade_in = 0.25;
  double fade_out = 0.5;
  int32_t which = hit_targets;
};

/// The hit targets move `ratio` of the way towards the user (away for a negative ratio) and back.
struct jump_t final : inf_t {
  jump_t() : inf_t(kind::jump) {}
  multi_queue::node_t::pointer_t make(const multi_queue::node_t::pointer_t& after,
                                      const play_context& context) const override;
  float ratio = 0.49f;
  float spare = 0;
  double time = unset_time;
  double forward_time = 0.1;
  double back_time = 0.1;
};

}  // namespace velmo::battle::motioninf
