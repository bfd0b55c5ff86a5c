/*
 * Holds two tables of ready-made blends and carries blends between them and the device state.
 * Applying one copies its values into `D3D_State()`. Reading one back compares the device's values
 * with a table to find the index again. The guards rely on both: they take the device's blend
 * first, then apply their own, and at the end apply the one they took.
 */
#include "device/graphics/state/blends.h"

#include <array>
#include <tuple>

#include "device/graphics/application.h"

namespace velmo::graphic {
namespace {

using enum gfx::BlendFactor;
using gfx::BlendOp;
using gfx::StageArg;
using gfx::StageOp;

// `preset` looks up by position, so each entry from 1 on has to stand at the place its index
// names.
constexpr std::array<raw_blend_t, 7> presets{{
    {gfx::alpha_blending, 0},
    {gfx::alpha_blending, blend_index::alpha},
    {gfx::additive_blending, blend_index::additive},
    {{Zero, InvSrcColor}, blend_index::darken},
    {{Zero, InvDestColor}, blend_index::invert},
    {{Zero, SrcColor}, blend_index::multiply},
    {{SrcAlpha, One, BlendOp::ReverseSubtract}, blend_index::subtractive},
}};

// The same order as above, but it ends at multiply: index 6 is subtractive in `presets` and falls
// back to alpha here.
constexpr std::array<raw_blend_ex_t, 6> extended_presets{{
    {{}, 0},
    {{}, blend_index::alpha},
    {{.color = gfx::additive_blending}, blend_index::additive},
    {{.separate_alpha = true,
      .color = {SrcAlpha, One, BlendOp::ReverseSubtract},
      .alpha = {Zero, DestAlpha, BlendOp::ReverseSubtract}},
     blend_index::darken},
    {{.color = {Zero, InvDestColor}}, blend_index::invert},
    // The second stage fades transparent pixels to white, by which multiplying changes nothing.
    {{.separate_alpha = true,
      .color = {Zero, SrcColor},
      .alpha = {InvSrcAlpha, One},
      .stage1_color_op = StageOp::BlendCurrentAlpha,
      .stage1_color_arg1 = StageArg::Current,
      .stage1_color_arg2 = StageArg::Factor,
      .stage1_alpha_op = StageOp::SelectArg1,
      .stage1_alpha_arg1 = StageArg::Current},
     blend_index::multiply},
}};

// The lower bound matters too: a blend without an index carries -1, which gives alpha.
const auto& preset_or_alpha(const auto& table, int32_t index) {
  return table[index >= 0 && index < std::ssize(table) ? index : blend_index::alpha];
}

template <class Blend, size_t Count, class Values>
Blend intern(const std::array<Blend, Count>& table, Values Blend::*member, const Values& values) {
  // Starting at 1 skips entry 0, which has the same values as alpha, so plain alpha blending comes
  // back with index 1.
  for (size_t index = blend_index::alpha; index < Count; ++index) {
    if (table[index].*member == values) return table[index];
  }
  return {values};
}

// The same values in the same order, where a blend and the device keep them.
auto fields_of_blend(auto& v) {
  // Both functions return tuples of references, so assigning one to the other copies field by
  // field. A new field has to go into both, at the same position.
  return std::tie(v.separate_alpha, v.color, v.alpha, v.texture_factor, v.stage1_result, v.stage1_color_op,
                  v.stage1_color_arg1, v.stage1_color_arg2, v.stage1_alpha_op, v.stage1_alpha_arg1, v.stage2_color_op,
                  v.stage2_alpha_op);
}
auto fields_of_device() {
  gfx::State& s = D3D_State();
  gfx::Stage &stage1 = s.stages[1], &stage2 = s.stages[2];
  return std::tie(s.blend.separate_alpha, s.blend.color, s.blend.alpha, s.texture_factor, stage1.result,
                  stage1.color.op, stage1.color.arg1, stage1.color.arg2, stage1.alpha.op, stage1.alpha.arg1,
                  stage2.color.op, stage2.alpha.op);
}

}  // namespace

constinit const raw_blend_t raw_blend_t::alpha = presets[blend_index::alpha];
constinit const raw_blend_ex_t raw_blend_ex_t::standard = extended_presets[blend_index::alpha];

const raw_blend_t& raw_blend_t::preset(int32_t index) { return preset_or_alpha(presets, index); }

const raw_blend_ex_t& raw_blend_ex_t::preset(int32_t index) { return preset_or_alpha(extended_presets, index); }

raw_blend_t intern_blend(const gfx::BlendFunction& function) {
  return intern(presets, &raw_blend_t::function, function);
}

raw_blend_ex_t intern_blend_ex(const raw_blend_ex_t::values_t& values) {
  return intern(extended_presets, &raw_blend_ex_t::values, values);
}

// Writes the colour function alone. Separate alpha and the texture stages stay as they are.
void apply_blend(const raw_blend_t& blend) { D3D_State().blend.color = blend.function; }

void apply_blend(const raw_blend_ex_t& blend) { fields_of_device() = fields_of_blend(blend.values); }

scoped_blend_t::scoped_blend_t(const raw_blend_t& blend) : saved_(intern_blend(D3D_State().blend.color)) {
  apply_blend(blend);
}

raw_blend_ex_t scoped_blend_ex_t::capture() {
  raw_blend_ex_t::values_t values;
  fields_of_blend(values) = fields_of_device();
  return intern_blend_ex(values);
}

}  // namespace velmo::graphic
