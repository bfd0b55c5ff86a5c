/*
 * Draws textures in grey, either through the greyscale setting of the device state or through a
 * chain of texture stages. The method is picked once, when the object is made, and `apply` follows
 * it. The stage chains put the texture in the temporary register, compute its luminance by a dot
 * product and multiply by the diffuse colour last. Their changes go through the base class, which
 * undoes them, while the greyscale setting is saved here.
 */
#include "device/graphics/state/monochrome.h"

#include <cstdint>
#include <utility>

#include "device/graphics/application.h"
#include "device/graphics/state/quality.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace velmo::graphic {
namespace {

using gfx::Stage;
using enum gfx::StageArg;
using enum gfx::StageOp;

constexpr uint32_t one_half = 0x7F7F7F7F;
/// The shader's luminance weights as the dot product reads them, with 0 at one half.
constexpr uint32_t five_stage_weights = 0xA6CA8E;
constexpr uint32_t three_stage_weights = 0xE269B3;

}  // namespace

monochrome_t::monochrome_t(float strength) : strength_(strength) {}

// The stage counts include stage 0: the short chain uses stages 0 to 2 and the long one 0 to 4. A
// device with four stages therefore gets the short chain, even if it can do all the operations.
monochrome_t::method_t monochrome_t::best_method() {
  if (CanUsePixelShader2()) return method_t::shader;
  if (!D3DApp) return method_t::none;
  const DeviceCaps& caps = D3DApp->caps;
  if (!caps.dot_product || !caps.temp_register || caps.blend_stages < 3) return method_t::none;
  const bool can_fade = caps.multiply_add && caps.lerp && caps.stage_constant && caps.blend_stages >= 5;
  return can_fade ? method_t::five_stages : method_t::three_stages;
}

// Only stores the value, so the device keeps the old strength until `apply` runs again.
bool monochrome_t::set_strength(float strength) { return std::exchange(strength_, strength) != strength; }

void monochrome_t::apply() {
  switch (method_) {
    case method_t::none: return;
    case method_t::three_stages: return apply_three_stages();
    case method_t::five_stages: return apply_five_stages();
    case method_t::shader: return apply_shader();
  }
}

void monochrome_t::restore() {
  // Emptying the saved value lets the next `apply` save afresh, and makes a second `restore` do
  // nothing.
  if (saved_shader_) D3D_State().greyscale = *std::exchange(saved_shader_, std::nullopt);
  auto_status_t::restore();
}

void monochrome_t::apply_shader() {
  gfx::Greyscale& greyscale = D3D_State().greyscale;
  // Applying again without a `restore` must not save our own setting over the one found at first.
  if (!saved_shader_) saved_shader_ = greyscale;
  greyscale = {.enabled = true, .strength = strength_};
}

// Always wholly grey: there is no stage left to fade with.
void monochrome_t::apply_three_stages() {
  keep_texture_in_temp();
  set_colour_stage(1, {DotProduct3, Temp, Factor});
  set_texture_factor(three_stage_weights);
  modulate_by_diffuse(2);
}

void monochrome_t::apply_five_stages() {
  keep_texture_in_temp();

  // The dot product takes a half as zero, so the texture's colour is first moved into the upper half.
  set_colour_stage(1, {.op = MultiplyAdd, .arg1 = Temp, .arg2 = Constant, .arg0 = Factor});
  // Half the colour plus a half: a channel of 0 becomes 127, and 255 becomes 254.
  set_texture_stage_state(&Stage::constant, one_half, 1);
  set_texture_factor(one_half);

  // The weights come from this stage's own constant, because the texture factor is already taken
  // by the half.
  set_colour_stage(2, {DotProduct3, Current, Constant});
  set_texture_stage_state(&Stage::constant, five_stage_weights, 2);

  // The strength is the share of grey against the texture's colour in the temporary register: 1
  // gives 255, all grey, and 0 keeps the colour.
  const uint8_t strength_byte = math::saturate<uint8_t>(strength_ * 255);
  set_colour_stage(3, {.op = Lerp, .arg1 = Current, .arg2 = Temp, .arg0 = Constant});
  set_texture_stage_state(&Stage::constant, argb::pack(0, strength_byte, strength_byte, strength_byte), 3);

  modulate_by_diffuse(4);
}

void monochrome_t::keep_texture_in_temp() {
  set_texture_stage_state(&Stage::result, Temp, 0);
  set_texture_stage_state(&Stage::color, {SelectArg1, Texture}, 0);
  set_texture_stage_state(&Stage::alpha, {SelectArg1, Texture}, 0);
}

void monochrome_t::set_colour_stage(int stage, const gfx::Combiner& colour) {
  // Set explicitly so that the stage doesn't overwrite the temporary register, which later stages
  // still read.
  set_texture_stage_state(&Stage::result, Current, stage);
  set_texture_stage_state(&Stage::color, colour, stage);
}

void monochrome_t::modulate_by_diffuse(int stage) {
  set_colour_stage(stage, {Modulate, Current, Diffuse});
  // Alpha is taken from the temporary register, where stage 0 put the texture's own.
  set_texture_stage_state(&Stage::alpha, {Modulate, Temp, Diffuse}, stage);
}

}  // namespace velmo::graphic
