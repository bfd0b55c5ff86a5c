#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "battle/grid/test_grid.h"
#include "battle/stage/command_context.h"
#include "battle/system/initialize.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/support/graphics_test.h"
#include "formats/packed_writer.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/support/tables.h"
#include "vlib/object/pre_shared.h"
#include "vlib/packed/document.h"

namespace velmo::battle {

/// A battle built from a stage script of its own, over a grid of open ground (7 x 5 unless laid otherwise) without a
/// map, with the sample's tables.
///
///     const auto battle = Build(R"([[7, 2, 1000, 1, 5, 3, 4, 0]])");
class StageBattle : public GraphicsTest {
 protected:
  static constexpr int32_t stage_number = 9;

  StageBattle() : GraphicsTest({320, 180}) {
    WriteSampleTables(folder);
    reset_user_data();
  }
  ~StageBattle() override { reset_user_data(); }

  std::shared_ptr<system_t> Build(std::string_view json, bool variant = false) {
    if (!grid::grid_state().columns) LayOpenGrid(7, 5);
    WriteDocument(folder, "btS00009", json);
    return pre_shared::make<system_t>(battle_initialize_t(stage_number, variant));
  }

  /// The battle's units, in its order.
  static std::vector<std::shared_ptr<unit::unit_t>> Units(system_t& battle) {
    std::vector<std::shared_ptr<unit::unit_t>> all;
    battle.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) { all.push_back(unit); });
    return all;
  }

  /// Runs one command as a stored event's list would. Its bytes last as long as the test.
  bool Run(system_t& battle, std::string_view json) {
    documents_.push_back(std::make_unique<deserialize_acp::document_t>(formats::pack_table_json(json)));
    system_t::command_context_t context;
    return battle.run_stage_command(documents_.back()->root(), context);
  }

  static std::shared_ptr<unit::unit_t> Named(system_t& battle, std::string_view name) {
    return battle.units->find_if([&](const std::shared_ptr<unit::unit_t>& unit) { return unit->name == name; });
  }

 private:
  std::vector<std::unique_ptr<deserialize_acp::document_t>> documents_;
};

}  // namespace velmo::battle
