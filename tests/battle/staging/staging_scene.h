#pragma once

#include <memory>
#include <vector>

#include "battle/staging/effects/effect_context.h"
#include "battle/staging/effects/handler.h"
#include "battle/staging/marks/mark.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "effect/list/effect_list.h"
#include "formats/packed_writer.h"
#include "platform/math/vector.h"
#include "vlib/packed/document.h"

/// The garden with an actor and, two cells south of it, three targets in a row, seen from the south. The camera has
/// drawn once, so that figures know where their tops show.
class StagingScene : public BattleScene {
 protected:
  using unit_ptr = std::shared_ptr<velmo::battle::unit::unit_t>;

  StagingScene() {
    Create();
    battle->life.push_back(life_token);  // As a phase would, so that the battle goes on.
    actor = Place(velmo::battle::unit::side::enemy, 20, {7, 6}, 0, velmo::grid::facing::east);
    for (const velmo::grid::grid_i cell : {velmo::grid::grid_i{5, 8}, {7, 8}, {9, 8}}) {
      targets.push_back(Place(velmo::battle::unit::side::enemy, 10, cell));
    }
    for (const unit_ptr& target : targets) target_list.push_back(target);
    LookAt(velmo::grid::to_world({7, 7}, 0), 0.5f, 28);
    Frame();
  }
  // The effect list outlives the battle: what a test leaves in it would be counted by the next one.
  ~StagingScene() override { ClearAllEffects(); }

  /// The parameters of a step, from a JSON object.
  const velmo::deserialize_acp::value_t* Params(std::string_view json) {
    params = velmo::deserialize_acp::document_t(formats::pack_json(json));
    return &params.root();
  }

  velmo::battle::body_t BodyOf(const unit_ptr& unit) const { return velmo::battle::unit_body(*unit); }

  std::shared_ptr<void> life_token = std::make_shared<int>();
  unit_ptr actor;
  std::vector<unit_ptr> targets;
  std::vector<std::weak_ptr<velmo::battle::unit::unit_t>> target_list;
  velmo::deserialize_acp::document_t params;
};
