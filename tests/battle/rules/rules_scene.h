#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/rules/activeinf.h"
#include "battle/rules/run.h"
#include "battle/rules/streams.h"
#include "battle/rules/work.h"
#include "battle/staging/immediate/singly.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/text/text_table.h"

/// A battle on the garden whose participants have stats that the tests choose: every figure of an action can be
/// worked out by hand from them. Enemies act on enemies, so that no difficulty term applies.
class RulesScene : public BattleScene {
 protected:
  static constexpr int32_t tobin = 20;

  RulesScene() { Create(); }
  /// Tests lay tables of their own; the next one reads its own again, and the rules start afresh.
  ~RulesScene() override {
    velmo::passiveinf::unload_passive_table();
    velmo::unload_condition_table();
    velmo::unload_text_table();
    velmo::reset_active_rules();
    velmo::battle::activeinf::reset_rule_streams();
  }

  /// A participant on the cell with the running HP, the maximum and the physical power, without passives.
  velmo::battle::activeinf::work_ptr Participant(velmo::grid::grid_i cell, float hp, float max_hp = 1000,
                                                 float physical = 0, int32_t side = 2) {
    const auto unit = Place(side, tobin, cell);
    auto work = velmo::battle::activeinf::make_work(unit);
    auto logical = std::make_shared<velmo::battle::unit::logical_t>(*work->logical);
    logical->base_stats = {max_hp, 100, physical, 0};
    logical->stats = logical->base_stats;
    logical->stat_rates = {};
    logical->stat_additions = {};
    logical->element = 0;
    logical->flags = 0;
    logical->alive = hp >= 1;
    logical->vitals = {hp, 100};
    logical->move.jump = 2;
    logical->passives = std::make_shared<velmo::battle::unit::passive_view_t>();
    work->logical = logical;
    work->start_hp = work->hp = hp;
    work->start_mp = work->mp = 100;
    return work;
  }

  /// Gives the participant a passive record.
  template <class Record>
  static Record& Give(velmo::battle::activeinf::work_t& participant, Record record) {
    auto shared = std::make_shared<Record>(std::move(record));
    auto view = std::make_shared<velmo::battle::unit::passive_view_t>(*participant.logical->passives);
    view->push_back(shared);
    participant.logical->passives = view;
    return *shared;
  }

  /// An attack of power kind 1 (the actor's running HP), which neither rolls a critical hit nor jitters.
  static velmo::battle::activeinf::activeinf_ptr HpAttack(float rate, float base, velmo::attack_mode_t mode = {},
                                                          float mode_rate = 0) {
    velmo::attack_parameters_t parameters;
    parameters.power_kind = 1;
    parameters.rate = rate;
    parameters.base = base;
    parameters.mode = mode;
    parameters.mode_rate = mode_rate;
    return std::make_shared<velmo::battle::activeinf::attack_t>(parameters);
  }

  /// The immediate effects of a reaction code as {kind, value}.
  std::vector<std::pair<int32_t, int32_t>> Figures(int32_t code) const {
    std::vector<std::pair<int32_t, int32_t>> figures;
    const auto found = one.reactions.find(code);
    if (found == one.reactions.end()) return figures;
    for (const auto& record : found->second.immediates) figures.emplace_back(record->kind, record->value);
    return figures;
  }

  bool Run(velmo::battle::activeinf::work_t& actor, const velmo::battle::activeinf::activeinf_list_t& effects,
           velmo::battle::activeinf::work_list_t targets) {
    return velmo::battle::activeinf::run_skill_effects(actor, effects, targets, one);
  }

  velmo::skill_record_t skill{};
  velmo::battle::activeinf::compute_one_t one{.skill = &skill};
};
