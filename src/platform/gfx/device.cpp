/*
 * Checks requests for drawing, clearing, copying and presenting, then hands them to the renderer,
 * which works in the display's OpenGL context. Draws are checked before they are dropped, so a bad
 * range gives `InvalidCall` even while the device is lost. `create` ends in `reset`, which makes
 * the back buffer; from then until destruction `target_` is not null. `set_target` and `reset`
 * also write to the shared state, so a caller sets its own viewport after them.
 */
#include "platform/gfx/device.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/gfx/gl/renderer.h"

namespace gfx {
namespace {

using platform::Result;

bool lies_within(const math::Rect& area, const Texture& texture) {
  return !area.empty() && intersection(area, texture.bounds()) == area;
}

// Subtracting, instead of adding `first` to `count`, keeps a huge count from wrapping round. Of
// 100 elements, 20 from 90 on fail because only 10 are left, while 0 from 100 on pass as an empty
// range.
bool lies_within(Range range, size_t size) { return range.first <= size && range.count <= size - range.first; }

}  // namespace

std::unique_ptr<Device> Device::create(Display& display, const DeviceSettings& settings) {
  if (!display.make_current() || !gl::Renderer::is_supported()) return nullptr;
  std::unique_ptr<Device> device(new Device(display));
  return succeeded(device->reset(settings)) ? std::move(device) : nullptr;
}

Device::Device(Display& display) : display_(display), renderer_(std::make_unique<gl::Renderer>()) {}

Device::~Device() {
  // Members are destroyed only after this body, so the state and the targets are let go by hand;
  // otherwise they would still be held while the renderer is dismantled.
  state_ = {};
  back_buffer_ = target_ = nullptr;
  depth_buffer_ = nullptr;
  if (display_.make_current()) gl::Renderer::dismantle(std::move(renderer_));
}

const DriverInfo& Device::driver() const { return renderer_->driver(); }
const Statistics& Device::statistics() const { return renderer_->statistics(); }

math::Size Device::display_size() const { return display_.drawable_size(); }

Result Device::set_target(TexturePtr target, int cube_face) {
  if (!target) target = back_buffer_;
  const TextureDescription& description = target->description();
  const int faces = description.cube ? cube_face_count : 1;
  if (!description.render_target || cube_face < 0 || cube_face >= faces) return Result::InvalidCall;

  target_ = std::move(target);
  renderer_->set_target(target_, cube_face);
  state_.viewport = Viewport::over(target_->bounds());
  state_.scissor.rect = target_->bounds();
  return Result::Ok;
}

void Device::set_depth_buffer(DepthBufferPtr buffer) {
  depth_buffer_ = std::move(buffer);
  renderer_->set_depth_buffer(depth_buffer_);
}

void Device::clear(const Clear& what) {
  // All rectangles are in the target's pixels. With x from 0 to 100 in the viewport, 50 to 150 in
  // the enabled scissor and 0 to 60 in `what.area`, 50 to 60 is cleared.
  math::Rect area = intersection(state_.viewport.rect(), target_->bounds());
  if (state_.scissor.enabled) area = intersection(area, state_.scissor.rect);
  if (what.area) area = intersection(area, *what.area);
  if (!drops_drawing() && !area.empty()) renderer_->clear(what, area);
}

void Device::fill(Texture& texture, uint32_t argb) {
  if (lost() || !texture.description().render_target) return texture.fill(argb);
  // What the texture keeps of the colour, so that the picture is the one that main memory would have held.
  uint32_t kept = argb;
  // One pixel makes the trip through the texture's format and back; the scratch space takes up to
  // eight bytes of it. X8R8G8B8, for one, has no room for the alpha of 0x80FF0000.
  std::array<uint8_t, sizeof(uint64_t)> stored{};
  pack_pixels(texture.format(), std::span(&kept, 1), stored);
  unpack_pixels(texture.format(), stored, std::span(&kept, 1));
  renderer_->fill(texture, kept);
}

Result Device::copy(Texture& source, const math::Rect& from, Texture& destination, const math::Rect& to,
                    Filter filter) {
  if (&source == &destination || !lies_within(from, source) || !lies_within(to, destination) ||
      is_compressed_format(source.format()) || is_compressed_format(destination.format())) {
    return Result::InvalidCall;
  }
  renderer_->copy(source, from, destination, to, filter);
  return Result::Ok;
}

Result Device::draw(Primitive primitive, VertexView vertices) {
  return drops_drawing() ? Result::Ok : renderer_->draw(state_, primitive, vertices, std::nullopt);
}

Result Device::draw(Primitive primitive, VertexView vertices, std::span<const uint16_t> indices) {
  // `max` of an empty range is undefined, hence the first test. With 4 vertices, index 3 passes
  // and 4 does not. The scan reads every index on each call.
  if (!indices.empty() && std::ranges::max(indices) >= vertices.size()) return Result::InvalidCall;
  return drops_drawing() ? Result::Ok : renderer_->draw(state_, primitive, vertices, indices);
}

Result Device::draw(Primitive primitive, const VertexBuffer& vertices, std::optional<Range> range) {
  const Range drawn = range.value_or(Range{0, vertices.size()});
  if (!lies_within(drawn, vertices.size())) return Result::InvalidCall;
  return drops_drawing() ? Result::Ok : renderer_->draw(state_, primitive, vertices, nullptr, drawn);
}

Result Device::draw(Primitive primitive, const VertexBuffer& vertices, const IndexBuffer& indices,
                    std::optional<Range> range) {
  const Range drawn = range.value_or(Range{0, indices.size()});
  if (!lies_within(drawn, indices.size())) return Result::InvalidCall;
  return drops_drawing() ? Result::Ok : renderer_->draw(state_, primitive, vertices, &indices, drawn);
}

std::string Device::prepare_effect(const std::shared_ptr<const effect::Description>& effect) {
  return renderer_->prepare_effect(effect);
}

Result Device::present() {
  if (lost()) return Result::DeviceLost;
  ++frames_;
  const math::Size size = display_.drawable_size();
  // A frame that cannot be shown still counts and still gives `Ok`. No swap follows, so `finish`
  // does the waiting for its drawing.
  if (size.width <= 0 || size.height <= 0 || !display_.make_current()) {
    renderer_->finish();
    return Result::Ok;
  }
  renderer_->show(*back_buffer_, display_.framebuffer(), size);
  display_.swap();
  return Result::Ok;
}

void Device::finish() { renderer_->finish(); }

Result Device::reset(const DeviceSettings& settings) {
  if (status_ == Result::DeviceLost) return status_;
  // Both targets are made before anything else changes, so impossible settings leave the old
  // targets, state and status in place. A null depth buffer is a failure only if a format was
  // asked for.
  auto back_buffer = Texture::create({.size = settings.size, .format = settings.format, .render_target = true});
  auto depth_buffer = DepthBuffer::create(settings.size, settings.depth_format);
  if (!back_buffer || (!depth_buffer && settings.depth_format != Format::Unknown)) return Result::InvalidCall;

  display_.make_current();
  display_.set_swap_interval(settings.vsync ? 1 : 0);
  renderer_->wipe_targets();
  settings_ = settings;
  status_ = Result::Ok;
  // Assigned in place, so references from `state()` stay valid. It must come before `set_target`,
  // which fills in the viewport and scissor rectangle.
  state_ = {};
  state_.depth.test = depth_buffer != nullptr;
  back_buffer_ = std::move(back_buffer);
  set_depth_buffer(std::move(depth_buffer));
  return set_target(back_buffer_);
}

void Device::lose() { status_ = Result::DeviceLost; }

void Device::allow_reset() {
  // Without the test, a working device would count as lost, since `lost` means any status but
  // `Ok`.
  if (lost()) status_ = Result::DeviceNotReset;
}

}  // namespace gfx
