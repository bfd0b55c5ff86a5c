#include "battle/staging/effects/handler_table.h"

namespace velmo::battle {
namespace {

constexpr effect_handler_table_t handlers = [] {
  effect_handler_table_t table{};
  return table;
}();

}  // namespace

const effect_handler_table_t& effect_handler_table() { return handlers; }

}  // namespace velmo::battle
