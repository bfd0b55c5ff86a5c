/*
 * Installs a stub as the running battle for as long as it lives, and makes handles that carry a
 * bare id.
 */
#include "camp/support/battle_stub.h"

namespace {

/// Unhurt and empty.
struct NoVitals final : velmo::has_vital_t {
  velmo::vital_t vital() const override { return {}; }
  velmo::vital_t limit() const override { return {}; }
};

}  // namespace

BattleStub::BattleStub() {
  gamedata::RunningBattleHook = [this] { return this; };
}

BattleStub::~BattleStub() { gamedata::RunningBattleHook = nullptr; }

std::shared_ptr<gamedata::battle_unit_t> BattleStub::unit_handle(int32_t unit_id) {
  // The handle really points to an `int32_t`, so `id_of` may read only handles made here.
  return std::reinterpret_pointer_cast<gamedata::battle_unit_t>(std::make_shared<int32_t>(unit_id));
}

int32_t BattleStub::id_of(const gamedata::battle_unit_t& unit) { return *reinterpret_cast<const int32_t*>(&unit); }

const velmo::has_vital_t& BattleStub::vitals(const gamedata::battle_unit_t&) {
  // Static, because the caller gets a reference.
  static const NoVitals none;
  return none;
}
