#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/rules/reactions.h"
#include "battle/rules/work.h"
#include "gamedata/rules/active_effect.h"
#include "vlib/random/shuffle_bag.h"
#include "vlib/text/basic_string.h"

/// The effects of skills as the battle carries them out. Each is made once from its "btActive" definition and never
/// changes; every operation is const. `compute` changes only the work objects and the action's reactions.
///
///     for (const auto& effect : find_activeinf_list(skill_id)) {
///       if (effect->kind_code() == kind::harmful && effect->target_stat() == 1) ...
///     }
namespace velmo::battle::activeinf {

/// What `kind_code` tells the command menus and the automatic opponent.
namespace kind {
inline constexpr int32_t early_condition = 1;  ///< Adds a condition whose record is planned early.
inline constexpr int32_t harmful = 2;
inline constexpr int32_t repair = 4;
inline constexpr int32_t other = 5;
inline constexpr int32_t walk = 6;
}  // namespace kind

/// What a participant is to an effect: the effect passes or not, and whether something blocked it.
struct verdict_t {
  bool pass = false;
  bool blocked = false;
};

/// Polarities of an evaluation.
namespace polarity {
inline constexpr int32_t neutral = 0;
inline constexpr int32_t good = 1;
inline constexpr int32_t bad = 2;
}  // namespace polarity

class activeinf_t {
 public:
  explicit activeinf_t(int32_t code) : code(code) {}
  virtual ~activeinf_t() = default;

  /// {1 body or 2 mind, 1} by the power that drives the effect; {0, 0} for an effect without one.
  virtual std::pair<int32_t, int32_t> power_class(bool with_vitals) const;
  virtual basic_string_t describe(bool coloured) const;
  /// Applies the effect to the action's participants.
  virtual bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const = 0;
  virtual int32_t kind_code() const = 0;
  /// 1 HP, 2 MP, 0 none.
  virtual int32_t target_stat() const { return 0; }
  virtual int32_t condition_id() const { return 0; }
  /// An attack that heals some targets, or a repair from the target to the actor.
  virtual bool is_reversed() const { return false; }

  const int32_t code;  ///< That of "btActive"; both effects on the actor's own conditions have that of adding one.
};

using activeinf_ptr = std::shared_ptr<const activeinf_t>;
using activeinf_list_t = std::vector<activeinf_ptr>;

/// An effect that judges its targets.
class activeinf_ex : public activeinf_t {
 public:
  using activeinf_t::activeinf_t;

  /// For the first effect of the action that reaches the target: passes while it lives.
  virtual verdict_t target_state(work_t& actor, work_t& target, compute_one_t& one) const;
  /// For every later effect: passes when the first one hit.
  virtual verdict_t follow_up(work_t& actor, work_t& target, compute_one_t& one) const;
  virtual verdict_t allowed(work_t& actor, work_t& target, compute_one_t& one) const;
  /// Records the polarity and the stat, judges the target, and marks it hit and affected.
  virtual verdict_t evaluate_target(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity,
                                    int32_t stat) const;

 protected:
  /// Counts one more participation of the actor and of each target, the actor only once.
  static void count_participations(work_t& actor, work_list_t& targets);
};

/// An effect whose amount is power × (1 + rate) + base.
class standard_t : public activeinf_ex {
 public:
  standard_t(int32_t code, const power_parameters_t& power);

  std::pair<int32_t, int32_t> power_class(bool with_vitals) const override;
  basic_string_t describe(bool coloured) const override;
  int32_t target_stat() const override { return target_stat_; }

  verdict_t evaluate(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity) const;
  /// Decided once per target and action, on the first effect that reaches it; later ones reuse the result.
  bool roll_critical(work_t& actor, work_t& target, compute_one_t& one, probability_bags_t& stream) const;
  /// The chance, and the passive that gave it (0 for none).
  virtual std::pair<double, int32_t> critical_chance(work_t& actor, work_t& target) const;

  /// ((stat rate + 1) × stat + added) × (rate + 1) + base, with the user's stat of the power kind.
  double raw_amount(const work_t& user, const work_t& other, bool attacking) const;
  int32_t power_kind() const { return static_cast<int16_t>(power_kind_ & 0xffff); }
  int32_t power_sub_kind() const { return static_cast<int32_t>(power_kind_ >> 16); }

 protected:
  int32_t target_stat_;
  uint32_t power_kind_;
  float base_;
  float rate_;
};

struct attack_totals_t;

class attack_t final : public standard_t {
 public:
  explicit attack_t(const attack_parameters_t& parameters);

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
  bool is_reversed() const override;
  verdict_t target_state(work_t& actor, work_t& target, compute_one_t& one) const override;
  std::pair<double, int32_t> critical_chance(work_t& actor, work_t& target) const override;

  int32_t mode() const { return mode_; }
  float mode_rate() const { return mode_rate_; }

 private:
  void hit_target(work_t& actor, work_t& target, compute_one_t& one, int32_t weakness, attack_totals_t& totals) const;
  void after_hit(work_t& actor, work_t& target, compute_one_t& one, double amount, bool healed,
                 attack_totals_t& totals) const;

  int32_t mode_;
  float mode_rate_;
  /// The forced critical roll of the target being computed: 1 hit, -1 failed, 0 outside that mode.
  mutable int32_t forced_critical_ = 0;
};

class repair_t final : public standard_t {
 public:
  explicit repair_t(const repair_parameters_t& parameters);

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::repair; }
  bool is_reversed() const override { return reversed_; }

 private:
  void heal(work_t& source, work_t& receiver, compute_one_t& one) const;

  bool reversed_;
};

class kill_t final : public activeinf_ex {
 public:
  kill_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::kill)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
  verdict_t target_state(work_t&, work_t&, compute_one_t&) const override { return {true, false}; }
  verdict_t follow_up(work_t&, work_t&, compute_one_t&) const override { return {true, false}; }
  verdict_t allowed(work_t&, work_t&, compute_one_t&) const override { return {true, false}; }
};

/// The base of the four effects on conditions: a first evaluation marks the target hit whatever it gave.
class condition_effect_t : public activeinf_ex {
 public:
  condition_effect_t(int32_t code, int32_t condition) : activeinf_ex(code), condition_(condition) {}

  int32_t condition_id() const override { return condition_; }
  verdict_t evaluate_target(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity,
                            int32_t stat) const override;

 protected:
  int32_t condition_;
};

class add_condition_t final : public condition_effect_t {
 public:
  explicit add_condition_t(const add_condition_parameters_t& parameters);

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override;
  /// The reflection check, then the landing roll.
  verdict_t target_state(work_t& actor, work_t& target, compute_one_t& one) const override;
  verdict_t follow_up(work_t& actor, work_t& target, compute_one_t& one) const override;

  /// The effect's own chance; NaN takes that of the condition's record.
  double chance() const { return chance_; }
  /// A condition that the actor receives when the target's landed; 0 for none.
  int32_t self_condition() const { return self_condition_; }

 private:
  bool landing_test(work_t& actor, work_t& target, compute_one_t& one, bool first) const;

  double chance_;
  int32_t self_condition_;
  int32_t extra_turns_;
};

class add_con_self_t final : public condition_effect_t {
 public:
  explicit add_con_self_t(int32_t condition)
      : condition_effect_t(static_cast<int32_t>(effect_code_t::add_condition), condition) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override;
  verdict_t target_state(work_t& actor, work_t& target, compute_one_t& one) const override;
  verdict_t follow_up(work_t& actor, work_t& target, compute_one_t& one) const override;
};

class del_condition_t final : public condition_effect_t {
 public:
  explicit del_condition_t(int32_t condition)
      : condition_effect_t(static_cast<int32_t>(effect_code_t::del_condition), condition) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::other; }
};

class del_con_self_t final : public condition_effect_t {
 public:
  explicit del_con_self_t(int32_t condition)
      : condition_effect_t(static_cast<int32_t>(effect_code_t::add_condition), condition) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::other; }
  verdict_t target_state(work_t& actor, work_t& target, compute_one_t& one) const override;
  verdict_t follow_up(work_t& actor, work_t& target, compute_one_t& one) const override;
};

class grow_t final : public activeinf_ex {
 public:
  grow_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::grow)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::other; }
  verdict_t evaluate_target(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity,
                            int32_t stat) const override;
};

class attach_t final : public activeinf_ex {
 public:
  attach_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::attach)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::other; }
  verdict_t target_state(work_t&, work_t&, compute_one_t&) const override { return {true, false}; }
  verdict_t follow_up(work_t&, work_t&, compute_one_t&) const override { return {true, false}; }
  verdict_t allowed(work_t&, work_t&, compute_one_t&) const override { return {true, false}; }
};

class knockback_t final : public activeinf_ex {
 public:
  knockback_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::knockback)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
  verdict_t allowed(work_t& actor, work_t& target, compute_one_t& one) const override;
};

class random_warp_t final : public activeinf_ex {
 public:
  random_warp_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::random_warp)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
};

class swap_t final : public activeinf_ex {
 public:
  swap_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::swap)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
  verdict_t allowed(work_t& actor, work_t& target, compute_one_t& one) const override;
};

class theft_t final : public activeinf_ex {
 public:
  explicit theft_t(const theft_parameters_t& parameters)
      : activeinf_ex(static_cast<int32_t>(effect_code_t::theft)), chance_(parameters.chance) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
  /// Rolls the theft.
  verdict_t allowed(work_t& actor, work_t& target, compute_one_t& one) const override;
  /// By the target's group.
  const std::array<double, 3>& theft_chance() const { return chance_; }

 private:
  std::array<double, 3> chance_;
};

class summon_t final : public activeinf_ex {
 public:
  summon_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::summon)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
};

class undershoot_t final : public activeinf_ex {
 public:
  undershoot_t() : activeinf_ex(static_cast<int32_t>(effect_code_t::undershoot)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::harmful; }
};

class walk_t final : public activeinf_t {
 public:
  walk_t() : activeinf_t(static_cast<int32_t>(effect_code_t::walk)) {}

  bool compute(work_t& actor, work_list_t& targets, compute_one_t& one) const override;
  int32_t kind_code() const override { return kind::walk; }
};

class nop_t final : public activeinf_t {
 public:
  nop_t() : activeinf_t(static_cast<int32_t>(effect_code_t::nop)) {}

  bool compute(work_t&, work_list_t&, compute_one_t&) const override { return true; }
  int32_t kind_code() const override { return kind::other; }
};

/// The class for a definition of "btActive".
activeinf_ptr make_activeinf(const active_effect_t& definition);

/// A skill's effects in their order, made on first use and kept until the rules are reset. Empty for an unknown skill.
const activeinf_list_t& find_activeinf_list(int32_t skill_id);
/// Drops the effects made so far; `reset_active_rules` does this.
void forget_activeinf_lists();

/// The first description that is not empty.
basic_string_t describe_effect_list(const activeinf_list_t& effects, bool coloured);

}  // namespace velmo::battle::activeinf
