/*
 * Reads an effect from its packed definition, whose first element is the code; the code chooses
 * which parameter struct is read into the variant. The other functions answer questions about the
 * finished effect.
 */
#include "gamedata/rules/active_effect.h"

#include "gamedata/tables/definitions.h"

namespace velmo {

effect_code_t active_effect_t::rule_code() const {
  const bool on_self = code == effect_code_t::add_con_self || code == effect_code_t::del_con_self;
  return on_self ? effect_code_t::add_condition : code;
}

const power_parameters_t* active_effect_t::power() const {
  // Both structs derive from power_parameters_t, so either pointer converts to the common base.
  if (const auto* attack = std::get_if<attack_parameters_t>(&parameters)) return attack;
  return std::get_if<repair_parameters_t>(&parameters);
}

std::optional<active_effect_t> read_active_effect(const deserialize_acp::value_t& definition) {
  using enum effect_code_t;
  if (definition.elements().empty()) return std::nullopt;
  const auto code = static_cast<effect_code_t>(definition.elements().front().to_int_or(0));
  // Relies on nop being the first enumerator and undershoot the last, so a new code has to go
  // between them.
  if (code < nop || code > undershoot) return std::nullopt;

  field_reader_t reader(definition);
  switch (code) {
    case attack: return active_effect_t{code, reader.read_record<attack_parameters_t>()};
    case repair: return active_effect_t{code, reader.read_record<repair_parameters_t>()};
    case add_condition: return active_effect_t{code, reader.read_record<add_condition_parameters_t>()};
    case del_condition:
    case add_con_self:
    case del_con_self: return active_effect_t{code, reader.read_record<condition_parameters_t>()};
    case theft: return active_effect_t{code, reader.read_record<theft_parameters_t>()};
    // Codes such as walk or kill carry no parameters; the variant stays at monostate, and power()
    // answers null.
    default: return active_effect_t{code, {}};
  }
}

}  // namespace velmo
