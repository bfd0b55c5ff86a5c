#include "gamedata/passive/passive_table.h"

#include <map>
#include <optional>

#include "gamedata/passive/kinds.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/tables/definition_table.h"
#include "gamedata/tables/ids.h"

namespace velmo::passiveinf {
namespace {

using deserialize_acp::value_t;
using reader_t = std::shared_ptr<passiveinf_t> (*)(const value_t& definition);

template <class Record>
std::shared_ptr<passiveinf_t> read_as(const value_t& definition) {
  return std::make_shared<Record>(field_reader_t(definition).read_record<Record>());
}

template <class... Records>
std::map<kind_t, reader_t> readers_of() {
  return {{Records::own_kind, read_as<Records>}...};
}

const auto readers =
    readers_of<element_t, skill_t, status_t, damage_t, critical_t, likehigh_t, misshit_t, turnrepair_t, turndamage_t,
               actcondition_t, nullificate_t, resistance_t, longrange_t, autorepair_t, counter_t, retort_t, immunity_t,
               repair_t, transfer_t, revcondition_t, antitheft_t, autoclean_t, turncondition_t, stochastic_t,
               move_limit_t, move_up_t, all_friendly_t, evade_one_t, cover_t, covered_t, inability_t, moveoraction_t,
               reserve_t, noangry_t, noturnrepair_t, flyer_t, jump_up_t, turnadd_t>();

int32_t code_of(const value_t& definition) { return definition[0].to_int_or(0); }

uint32_t condition_flags_of(int32_t id) {
  const condition_record_t* condition = class_of(id) == id_class_t::condition ? find_condition(id) : nullptr;
  return condition ? condition->flags : 0;
}

passive_ptr make_record(int32_t id, int32_t param, const value_t& definition) {
  const auto reader = readers.find(static_cast<kind_t>(code_of(definition)));
  if (reader == readers.end()) return nullptr;
  const std::shared_ptr<passiveinf_t> record = reader->second(definition);
  record->id = id;
  record->condition_flags = condition_flags_of(id);
  record->param = param;
  return record;
}

definition_table_t<passive_ptr> passive_table("btPassive", [](int32_t id, const value_t& definition) {
  const passive_ptr record = make_passive(id, definition);
  return record ? std::optional(record) : std::nullopt;
});

}  // namespace

const passive_list_t& find_passives(int32_t id) { return passive_table.find(id); }

passive_ptr make_passive(int32_t id, const value_t& definition) {
  constexpr int32_t wrapper_code = 1;
  if (code_of(definition) == wrapper_code) return make_record(id, definition[1].to_int_or(0), definition[2]);
  return make_record(id, 0, definition);
}

void load_passive_table() { passive_table.lists(); }

void unload_passive_table() { passive_table.reset(); }

}  // namespace velmo::passiveinf
