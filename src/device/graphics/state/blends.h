#pragma once

#include <cstdint>

#include "platform/gfx/render_states.h"
#include "platform/gfx/texture_stage.h"
#include "platform/image/argb.h"

/// The ways of blending that sprites, effects and renderers name by number, and the guards that apply them.
namespace velmo::graphic {

/// Data files hold these numbers.
namespace blend_index {
inline constexpr int32_t none = -1;  ///< A blend that is not a preset.
inline constexpr int32_t alpha = 1;  ///< Preset 0 is the same.
inline constexpr int32_t additive = 2;
inline constexpr int32_t darken = 3;
inline constexpr int32_t invert = 4;
inline constexpr int32_t multiply = 5;
inline constexpr int32_t subtractive = 6;  ///< Only for a `raw_blend_t`.
}  // namespace blend_index

struct raw_blend_t {
  gfx::BlendFunction function;
  int32_t index = blend_index::none;

  static const raw_blend_t alpha;

  /// An index that names no preset gives `alpha`.
  static const raw_blend_t& preset(int32_t index);
};

/// A blend that also sets the alpha channel's function, and may use the second texture stage.
struct raw_blend_ex_t {
  struct values_t {
    bool separate_alpha = false;
    gfx::BlendFunction color = gfx::alpha_blending;
    gfx::BlendFunction alpha{};
    uint32_t texture_factor = argb::white;

    gfx::StageArg stage1_result = gfx::StageArg::Current;
    gfx::StageOp stage1_color_op = gfx::StageOp::Disable;
    gfx::StageArg stage1_color_arg1 = gfx::StageArg::Texture;
    gfx::StageArg stage1_color_arg2 = gfx::StageArg::Current;
    gfx::StageOp stage1_alpha_op = gfx::StageOp::Disable;
    gfx::StageArg stage1_alpha_arg1 = gfx::StageArg::Texture;
    gfx::StageOp stage2_color_op = gfx::StageOp::Disable;
    gfx::StageOp stage2_alpha_op = gfx::StageOp::Disable;

    bool operator==(const values_t&) const = default;
  };

  values_t values;
  int32_t index = blend_index::none;

  static const raw_blend_ex_t standard;

  /// An index that names no preset gives `standard`.
  static const raw_blend_ex_t& preset(int32_t index);
};

// These two give the first preset from 1 on that has the values, or else a blend without an index.
raw_blend_t intern_blend(const gfx::BlendFunction& function);
raw_blend_ex_t intern_blend_ex(const raw_blend_ex_t::values_t& values);

// Neither these nor the guards switch blending on.
void apply_blend(const raw_blend_t& blend);
void apply_blend(const raw_blend_ex_t& blend);

/// Applies a blend until the scope ends.
class [[nodiscard]] scoped_blend_t {
 public:
  explicit scoped_blend_t(const raw_blend_t& blend);
  explicit scoped_blend_t(int32_t index) : scoped_blend_t(raw_blend_t::preset(index)) {}
  ~scoped_blend_t() { apply_blend(saved_); }
  scoped_blend_t(const scoped_blend_t&) = delete;
  scoped_blend_t& operator=(const scoped_blend_t&) = delete;

 private:
  raw_blend_t saved_;
};

class [[nodiscard]] scoped_blend_ex_t {
 public:
  explicit scoped_blend_ex_t(const raw_blend_ex_t& blend) { apply_blend(blend); }
  ~scoped_blend_ex_t() { restore(); }
  scoped_blend_ex_t(const scoped_blend_ex_t&) = delete;
  scoped_blend_ex_t& operator=(const scoped_blend_ex_t&) = delete;

  /// The device's blend at this moment.
  static raw_blend_ex_t capture();
  void restore() const { apply_blend(saved_); }

 private:
  raw_blend_ex_t saved_ = capture();
};

}  // namespace velmo::graphic
