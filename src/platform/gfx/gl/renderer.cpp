/*
 * Turns the device's calls into OpenGL work and batches draws whose state agrees. A draw goes
 * through `prepare`, which compares it with the last one and, on a difference, draws what is
 * waiting, picks a program, loads its values, binds the textures and sets the switches; only then
 * do the vertices go to `geometry_`. The calls that change targets, clear, copy, fill, show or
 * finish begin with `interrupt`, so that waiting draws land before them and the next draw sets up
 * its state afresh.
 */
#include "platform/gfx/gl/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace gfx::gl {
namespace {

using platform::Result;

DriverInfo query_driver() {
  const auto text = [](GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); };
  // Stays at 1, which means no anisotropic filtering, where the extension is absent and the query
  // would be an error.
  float anisotropy = 1;
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
  }
  return {text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION), math::truncate(anisotropy),
          takes_compressed_textures()};
}

// Multiplying by white leaves a colour as it was, so a shader without a fitting texture still
// reads a neutral value.
TexturePtr white_texture(bool cube) {
  auto texture = Texture::create({.size = {1, 1}, .cube = cube});
  for (int face = 0; face < (cube ? cube_face_count : 1); ++face) texture->fill(argb::white, {.face = face});
  return texture;
}

bool is_on_screen(const VertexLayout& layout) { return layout.has(Attribute::ScreenPosition); }

/// Whether every vertex is on the screen with a 1 / w of 1 or 0, both of which the vertex shader takes as 1, inside the
/// viewport and at a depth from 0 to 1, so that no side of the view cuts what they make: the corners that a cut adds
/// would have their values interpolated otherwise in the linear variant.
bool has_unit_w(VertexView vertices, const Viewport& viewport) {
  const std::optional<size_t> position = vertices.layout.offset_of(Attribute::ScreenPosition);
  if (!position) return false;
  // The viewport's edges lie half a pixel before the first centre and after the last.
  const auto within = [](float at, int32_t first, int32_t count) {
    // For a viewport with x 0 and width 640 this admits -0.5 to 639.5; a NaN compares false and so
    // counts as outside.
    return at + 0.5f >= first && at + 0.5f <= first + count;
  };
  const size_t stride = vertices.layout.stride();
  // `at` points at the position within each vertex; a last vertex too short to hold four floats is
  // not read. With no vertices the answer is true.
  for (size_t at = *position; at + 4 * sizeof(float) <= vertices.bytes.size(); at += stride) {
    std::array<float, 4> xyzw;
    std::memcpy(xyzw.data(), vertices.bytes.data() + at, sizeof xyzw);
    // The depth test is written as a negation so that a NaN is refused too.
    if ((xyzw[3] != 1 && xyzw[3] != 0) || !(xyzw[2] >= 0 && xyzw[2] <= 1)) return false;
    if (!within(xyzw[0], viewport.x, viewport.width) || !within(xyzw[1], viewport.y, viewport.height)) return false;
  }
  return true;
}

/// Every depth buffer has eight stencil bits here; those that its format lacks are masked away.
Stencil narrowed(Stencil stencil, uint32_t mask) {
  stencil.enabled = stencil.enabled && mask != 0;
  stencil.read_mask &= mask;
  stencil.write_mask &= mask;
  return stencil;
}

}  // namespace

// epoxy gives ten times the major version plus the minor, so 33 is OpenGL 3.3, which the shaders'
// `#version 330 core` needs.
bool Renderer::is_supported() { return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33; }

// Members are initialised in the order of their declaration, so `driver_` is filled before
// `units_` takes its anisotropy limit from it.
Renderer::Renderer() : driver_(query_driver()), white_(white_texture(false)), white_cube_(white_texture(true)) {}

void Renderer::dismantle(std::unique_ptr<Renderer> renderer) {
  const std::shared_ptr<Bin> bin = renderer->bin_;
  renderer.reset();
  // OpenGL only marks a program for deletion while it is in use, so it is released before the bin,
  // held past the renderer, is emptied.
  glUseProgram(0);
  bin->empty_out();
}

void Renderer::set_target(TexturePtr target, int face) {
  interrupt();
  framebuffer_.set_target(std::move(target), face);
}

void Renderer::set_depth_buffer(DepthBufferPtr buffer) {
  interrupt();
  framebuffer_.set_depth_buffer(std::move(buffer));
}

void Renderer::wipe_targets() {
  interrupt();
  last_state_ = {};
  surfaces_->wipe_targets();
}

void Renderer::clear(const Clear& what, const math::Rect& area) {
  interrupt();
  framebuffer_.open();
  // What is set from here on is not put back: `interrupt` has dropped `program_`, so the next draw
  // runs `set_switches` again.
  pipeline_.set(Scissor{area != framebuffer_.bounds(), area});
  GLbitfield buffers = 0;
  if (what.color) {
    const Color color = Color::from_argb(*what.color);
    // `glClear` obeys the write masks, so one left by an earlier draw would spare some channels.
    // Depth and stencil are set below for the same reason.
    pipeline_.set(ColorMask{});
    glClearColor(color.r, color.g, color.b, color.a);
    buffers |= GL_COLOR_BUFFER_BIT;
  }
  if (what.depth) {
    pipeline_.set(Depth{.test = true, .write = true});
    glClearDepth(*what.depth);
    buffers |= GL_DEPTH_BUFFER_BIT;
  }
  // Clearing both halves of the buffer is faster than sparing one that nobody can use.
  if (what.stencil || (what.depth && framebuffer_.stencil_mask() == 0)) {
    pipeline_.set(Stencil{.enabled = true});
    // A depth clear alone, on a format without stencil, clears with 0. Bits that the format lacks
    // are cut off: 3 under a mask of 1 becomes 1.
    glClearStencil(what.stencil.value_or(0) & framebuffer_.stencil_mask());
    buffers |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(buffers);
}

void Renderer::copy(Texture& source, const math::Rect& from, Texture& destination, const math::Rect& to,
                    Filter filter) {
  interrupt();
  pipeline_.set(Scissor{});
  framebuffer_.copy(source, from, destination, to, filter);
}

void Renderer::fill(Texture& texture, uint32_t argb) {
  interrupt();
  pipeline_.set(Scissor{});
  pipeline_.set(ColorMask{});
  framebuffer_.fill(texture, argb);
}

void Renderer::show(Texture& picture, uint32_t window, math::Size size) {
  interrupt();
  pipeline_.set(Scissor{});
  framebuffer_.show(picture, window, size);
}

void Renderer::finish() {
  interrupt();
  glFinish();
}

Result Renderer::draw(const State& state, Primitive primitive, VertexView vertices,
                      std::optional<std::span<const uint16_t>> indices) {
  if (!prepare(state, vertices.layout, has_unit_w(vertices, state.viewport))) return Result::InvalidCall;
  geometry_.add(primitive, vertices, indices);
  return Result::Ok;
}

Result Renderer::draw(const State& state, Primitive primitive, const VertexBuffer& vertices, const IndexBuffer* indices,
                      Range range) {
  // The buffer's vertices are not scanned, so `unit_w` stays false and the draw gets the ordinary
  // interpolation.
  const bool drawn = prepare(state, vertices.layout()) && geometry_.draw(primitive, vertices, indices, range);
  return drawn ? Result::Ok : Result::InvalidCall;
}

std::string Renderer::prepare_effect(const std::shared_ptr<const effect::Description>& effect) {
  interrupt();
  return programs_.prepare_effect(effect);
}

void Renderer::interrupt() {
  // Must come first: the waiting geometry still relies on the program, textures and switches of
  // the draws that added it.
  geometry_.flush();
  program_ = nullptr;
  // OpenGL may give a deleted object's name to a new one, so a remembered binding could seem to
  // match an object that was never bound.
  if (bin_->empty_out()) {
    geometry_.forget_bindings();
    units_.forget_bindings();
  }
}

bool Renderer::prepare(const State& state, const VertexLayout& layout, bool unit_w) {
  if (!is_on_screen(layout) && !layout.has(Attribute::Position)) return false;
  ++statistics_.draws;
  if (!is_prepared(state, layout, unit_w)) {
    interrupt();
    program_ = programs_.use(state, layout, unit_w);
    // `program_` is null now, so the next draw tries again instead of matching the state
    // remembered from an earlier one.
    if (!program_) return false;
    program_->load(state);
    bind_textures(state);
    set_switches(state, is_on_screen(layout));
    remember(state, layout, unit_w);
  }
  framebuffer_.open();
  return true;
}

bool Renderer::is_prepared(const State& state, const VertexLayout& layout, bool unit_w) const {
  if (!program_ || layout != last_layout_ || unit_w != last_unit_w_ || !state.PixelState::operator==(last_state_))
    return false;
  // Each qualified operator compares just its own slice of the state. Vertices on the screen skip
  // the scene's slice, so a change there does not break their batch.
  if (!is_on_screen(layout) && !state.SceneState::operator==(last_state_)) return false;
  return std::ranges::all_of(program_->textures(), [&](const Program::TextureUse& use) {
    return surfaces_->is_current(texture_for(use, state));
  });
}

void Renderer::remember(const State& state, const VertexLayout& layout, bool unit_w) {
  last_state_.PixelState::operator=(state);
  // The slice may go stale while draws are on the screen, but it is not compared then, and the
  // first draw in the scene has another layout, which already forces a fresh setup.
  if (!is_on_screen(layout)) last_state_.SceneState::operator=(state);
  last_layout_ = layout;
  last_unit_w_ = unit_w;
}

void Renderer::set_switches(const State& state, bool on_screen) {
  // The depth of a screen vertex is final, so the viewport's depth range passes it by.
  pipeline_.set(on_screen ? Viewport::over(state.viewport.rect()) : state.viewport);
  pipeline_.set(Scissor{state.scissor.enabled, intersection(state.scissor.rect, framebuffer_.bounds())});
  pipeline_.set(state.cull);
  pipeline_.set(state.color_mask);
  pipeline_.set(state.blend);
  pipeline_.set(state.depth);
  pipeline_.set(narrowed(state.stencil, framebuffer_.stencil_mask()));
  // The same condition as for `clipped` in `ShaderKey::of`, so that switch and program agree; the
  // two must change together.
  pipeline_.set_clipping(state.clip.enabled && !on_screen);
}

void Renderer::bind_textures(const State& state) {
  for (const Program::TextureUse& use : program_->textures()) {
    Texture& texture = texture_for(use, state);
    units_.bind(use.unit, texture, surfaces_->upload(texture), *state.sampler(use.sampler));
  }
}

// A texture of the wrong shape counts as missing: a flat one on a cube sampler gives the white
// cube. `is_prepared` and `bind_textures` both choose through here, so they look at the same
// texture.
Texture& Renderer::texture_for(const Program::TextureUse& use, const State& state) const {
  const TexturePtr& texture = *state.texture_of_sampler(use.sampler);
  if (use.cube) return texture && texture->description().cube ? *texture : *white_cube_;
  return texture && !texture->description().cube ? *texture : *white_;
}

}  // namespace gfx::gl
