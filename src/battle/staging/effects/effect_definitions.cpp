/*
 * Turns the "btEffect" file into a table from id to step list, and plays one such list through the
 * handler table. The file-wide variables below depend on one another, so they are filled and
 * dropped together. A lookup loads the file on demand; the caller passes the list it found to the
 * fire call, which wraps the units in markers and hands each step with a usable code to its
 * handler.
 */
#include "battle/staging/effects/effect_definitions.h"

#include <map>
#include <optional>
#include <span>
#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "battle/staging/effects/effect_context.h"
#include "battle/staging/effects/handler_table.h"
#include "battle/staging/marks/mark.h"
#include "vlib/packed/parse.h"

namespace velmo::battle {
namespace {

std::map<int32_t, effect_steps_t> bt_effect_table;
/// Every step of the last load, those of ignored duplicates too.
std::vector<std::unique_ptr<effect_step_t>> bt_effect_steps;
/// The file's bytes, and the tree that points into them and into which the steps point.
platform::Bytes bt_effect_buffer;
deserialize_acp::value_t bt_effect_document;

/// A code that is no number reads as 0, which runs nothing.
int32_t read_code(const deserialize_acp::value_t& value) {
  return value.is_scalar() ? deserialize_acp::as_int(value).value_or(0) : 0;
}

/// A step is a code, with the object after it as its parameters.
effect_steps_t read_steps(std::span<const deserialize_acp::value_t> elements) {
  effect_steps_t list;
  for (size_t k = 0; k < elements.size(); ++k) {
    auto step = std::make_unique<effect_step_t>(effect_step_t{.code = read_code(elements[k])});
    // The extra `++k` consumes the object, so that the loop does not take it for a code: 20,
    // {...}, 5 gives step 20 with parameters and step 5 with null.
    if (k + 1 < elements.size() && elements[k + 1].is_object()) step->params = &elements[++k];
    // The step itself lives on the heap, so this pointer stays good when the vector of owners
    // grows.
    list.push_back(step.get());
    bt_effect_steps.push_back(std::move(step));
  }
  return list;
}

void read_definitions(const deserialize_acp::value_t& root) {
  for (const deserialize_acp::value_t& definition : root.elements()) {
    const auto elements = definition.elements();
    if (!definition.is_array() || elements.empty()) continue;
    const int32_t id = elements.front().to_int_or(0);
    if (id == 0) continue;
    // Of two definitions for one id the first counts.
    bt_effect_table.try_emplace(id, read_steps(elements.subspan(1)));
  }
}

}  // namespace

void load_bt_effect() {
  if (!bt_effect_table.empty()) return;
  std::optional<platform::Bytes> file = LoadFile(GetResourcePath(ResourceKey::Data, "btEffect"));
  if (!file) return;
  // The old tree goes before the bytes under it are replaced. The parse then reads the global
  // buffer and not the local one, because the tree goes on pointing into it.
  bt_effect_document = {};
  bt_effect_buffer = std::move(*file);
  bt_effect_document = deserialize_acp::parse(bt_effect_buffer);
  if (bt_effect_document.is_array()) read_definitions(bt_effect_document);
}

void unload_bt_effect() {
  // Pointers go before what they point to. Lists that `find_bt_effect` returned earlier dangle
  // from here on.
  bt_effect_table.clear();
  bt_effect_steps.clear();
  bt_effect_document = {};
  bt_effect_buffer = {};
}

const effect_steps_t* find_bt_effect(int32_t id) {
  if (id < 1) return nullptr;
  if (bt_effect_table.empty()) load_bt_effect();
  const auto found = bt_effect_table.find(id);
  return found != bt_effect_table.end() ? &found->second : nullptr;
}

void fire_effect_definition(const effect_steps_t& steps, unit::unit_t& user, grid::grid_f point,
                            std::vector<grid::grid_f> cells, const weak_units_t& targets_b,
                            const weak_units_t& targets) {
  const mark_t user_mark = mark_t::on_unit(&user);
  weak_units_marker_t targets_marker(targets);
  // Addresses are compared, not contents: two equal lists in separate vectors get a marker each.
  if (&targets_b == &targets) {
    run_effect_handlers(steps, user_mark, point, std::move(cells), targets_marker, targets_marker);
  } else {
    weak_units_marker_t targets_b_marker(targets_b);
    run_effect_handlers(steps, user_mark, point, std::move(cells), targets_b_marker, targets_marker);
  }
}

void run_effect_handlers(const effect_steps_t& steps, const mark_t& user, grid::grid_f point,
                         std::vector<grid::grid_f> cells, marker_t& targets_b, marker_t& targets) {
  effect_context_t context(user, point, std::move(cells), targets_b, targets);
  const effect_handler_table_t& handlers = effect_handler_table();
  for (const effect_step_t* step : steps) {
    if (step->code < 1 || static_cast<size_t>(step->code) >= handlers.size()) continue;
    const effect_row_t& handler = handlers[static_cast<size_t>(step->code)];
    if (!handler) continue;
    // Set even when null, so that a step without parameters does not inherit those of the step
    // before.
    context.params = step->params;
    run_handler(handler, context);
  }
}

}  // namespace velmo::battle
