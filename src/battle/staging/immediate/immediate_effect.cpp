/*
 * Turns a kind and its argument into visible effects. The kind selects both a "btSingly" record
 * and a function from the table of kinds, and that function then runs once for each mark that
 * qualifies. Firing at a cell takes the same path with a marker of one place. The mappers at the
 * end only translate elements and condition ids into references or kinds, and fire nothing
 * themselves.
 */
#include "battle/staging/immediate/immediate_effect.h"

#include "battle/grid/grid.h"
#include "battle/staging/immediate/immediate_kinds.h"
#include "battle/staging/immediate/singly_table.h"

namespace velmo::battle {
namespace {

constexpr math::Vector3 lift{0, ground_lift, 0};

}  // namespace

void install_effect(const effect_ref_t& ref, marker_t& marker, bool on_units) {
  // The cast turns a negative kind into a huge number, so -1 fails the upper bound too and the
  // index below stays within 1 to 42.
  if (ref.kind == 0 || static_cast<uint32_t>(ref.kind) > immediate_kind_count) return;
  const singly_rec_t* rec = find_singly(ref.kind);
  if (!rec) return;
  const immediate_effect_t effect = immediate_effects()[ref.kind];
  if (on_units) {
    marker.for_each([&](const mark_t& mark) {
      if (!mark.unit) return;
      effect(body_point(mark_body(mark), rec->height) + lift, mark.unit, *rec, ref.arg);
    });
  } else {
    marker.for_each([&](const mark_t& mark) { effect(mark.pos + lift, nullptr, *rec, ref.arg); });
  }
}

void fire_effect_at_cell(const effect_ref_t& ref, float x, float y) {
  single_marker_t marker(mark_t::at_place(grid::to_world_f({x, y}, unset_coordinate)));
  install_effect(ref, marker, false);
}

namespace {

effect_ref_t element_ref(int32_t kind, int32_t element) {
  constexpr int32_t colour_of_element[] = {0, 1, 5, 4, 3, 2};
  // Elements 1 to 5 become 1, 5, 4, 3, 2, so element 2 gives argument 5; others give 0 without
  // reading the array.
  const bool known = element >= 1 && element <= 5;
  return {kind, known ? colour_of_element[element] : 0};
}

}  // namespace

effect_ref_t element_effect_ref(int32_t element) { return element_ref(2, element); }

effect_ref_t element_effect_ref3(int32_t element) { return element_ref(3, element); }

int32_t condition_effect_code(int32_t condition_id) {
  struct visual_t {
    uint32_t condition_id;
    int32_t kind;
  };
  static constexpr visual_t visuals[] = {
      {0x11000001, 17}, {0x11000002, 18}, {0x11000003, 19}, {0x11000004, 20}, {0x11000005, 21}, {0x11000006, 22},
      {0x11000007, 23}, {0x11000008, 24}, {0x11000009, 24}, {0x1100000A, 25}, {0x1100000C, 26}, {0x1100000D, 27},
      {0x1100000E, 28}, {0x1100000F, 29}, {0x11000010, 30}, {0x1100010B, 42}, {0x1100010C, 41},
  };
  for (const visual_t& visual : visuals) {
    if (visual.condition_id == static_cast<uint32_t>(condition_id)) return visual.kind;
  }
  return 0;
}

}  // namespace velmo::battle
