/*
 * Turns groups of render states into OpenGL calls and remembers the last value of each group to
 * skip repeats. A setter first stores the wanted value, then flips the group's switch, and sends
 * the details only when the switch is on. The memory is never read back from OpenGL, so code that
 * changes one of these states elsewhere leaves it stale.
 */
#include "platform/gfx/gl/pipeline.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace gfx::gl {
namespace {

constexpr auto comparisons =
    std::to_array<GLenum>({GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS});
constexpr auto stencil_ops =
    std::to_array<GLenum>({GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP});
constexpr auto blend_factors = std::to_array<GLenum>(
    {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
     GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE});
constexpr auto blend_ops =
    std::to_array<GLenum>({GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX});

/// The enumerations count from 1. A number from a file that is none of theirs counts as the first.
template <size_t size>
GLenum translate(const std::array<GLenum, size>& table, auto value) {
  // A value of 0 wraps around to the largest size_t, so the one test below catches it together
  // with values past the end. Comparison 4 becomes index 3, GL_LEQUAL; blend factor 12 becomes
  // index 11 of 11 and falls back to GL_ZERO.
  const size_t index = static_cast<size_t>(value) - 1;
  return table[index < size ? index : 0];
}

template <class T>
bool update(std::optional<T>& known, const T& wanted) {
  // An empty optional equals no value, so the first call for a group gets through whatever it asks
  // for.
  if (known == wanted) return false;
  known = wanted;
  return true;
}

// Hands the flag back so that a setter can stop right after switching a feature off.
bool enable(GLenum feature, bool enabled) {
  enabled ? glEnable(feature) : glDisable(feature);
  return enabled;
}

}  // namespace

Pipeline::Pipeline() {
  glDisable(GL_DITHER);
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

void Pipeline::set(const Viewport& viewport) {
  if (!update(viewport_, viewport)) return;
  // OpenGL rejects a negative size with an error and would keep the old viewport.
  glViewport(viewport.x, viewport.y, std::max(viewport.width, 0), std::max(viewport.height, 0));
  glDepthRange(viewport.min_z, viewport.max_z);
}

void Pipeline::set(const Scissor& scissor) {
  // All disabled scissors are remembered as the same value, so a rectangle that changes while the
  // test is off costs no call. The order matters: the switch is touched only after the comparison
  // has found a change.
  if (!update(scissor_, scissor.enabled ? scissor : Scissor{}) || !enable(GL_SCISSOR_TEST, scissor.enabled)) return;
  glScissor(scissor.rect.left, scissor.rect.top, scissor.rect.width(), scissor.rect.height());
}

void Pipeline::set(Cull cull) {
  const bool culls = cull == Cull::Clockwise || cull == Cull::CounterClockwise;
  if (!update(cull_, cull) || !enable(GL_CULL_FACE, culls)) return;
  // OpenGL sees the picture upside down, so its front faces are the ones that run clockwise on the screen.
  glCullFace(cull == Cull::Clockwise ? GL_FRONT : GL_BACK);
}

void Pipeline::set(const ColorMask& mask) {
  if (update(color_mask_, mask)) glColorMask(mask.red, mask.green, mask.blue, mask.alpha);
}

void Pipeline::set(const Blend& blend) {
  const BlendFunction& color = blend.color;
  const BlendFunction& alpha = blend.separate_alpha ? blend.alpha : blend.color;
  // Blending also stays off when both functions in effect equal the default one. Without
  // separate_alpha the alpha function is ignored, and color stands in for it.
  const bool blends = blend.enabled && (color != BlendFunction{} || alpha != BlendFunction{});
  if (!update(blend_, blends ? blend : Blend{}) || !enable(GL_BLEND, blends)) return;
  glBlendFuncSeparate(translate(blend_factors, color.src), translate(blend_factors, color.dest),
                      translate(blend_factors, alpha.src), translate(blend_factors, alpha.dest));
  glBlendEquationSeparate(translate(blend_ops, color.op), translate(blend_ops, alpha.op));
}

void Pipeline::set(const Depth& depth) {
  // With the test off OpenGL writes no depth either, so the mask and the comparison can keep their
  // old values until the test comes back.
  if (!update(depth_, depth.test ? depth : Depth{.test = false}) || !enable(GL_DEPTH_TEST, depth.test)) return;
  glDepthMask(depth.write);
  glDepthFunc(translate(comparisons, depth.compare));
  if (enable(GL_POLYGON_OFFSET_FILL, depth.slope_bias != 0)) glPolygonOffset(depth.slope_bias, 0);
}

void Pipeline::set(const Stencil& stencil) {
  if (!update(stencil_, stencil.enabled ? stencil : Stencil{}) || !enable(GL_STENCIL_TEST, stencil.enabled)) return;
  // The cast keeps the low eight bits: a reference of 256 becomes 0, where OpenGL would clamp it
  // to 255 on an eight-bit stencil buffer.
  glStencilFunc(translate(comparisons, stencil.compare), static_cast<uint8_t>(stencil.reference), stencil.read_mask);
  glStencilOp(translate(stencil_ops, stencil.fail), translate(stencil_ops, stencil.depth_fail),
              translate(stencil_ops, stencil.pass));
  glStencilMask(stencil.write_mask);
}

void Pipeline::set_clipping(bool clipping) {
  if (update(clipping_, clipping)) enable(GL_CLIP_DISTANCE0, clipping);
}

}  // namespace gfx::gl
