#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/buffers.h"
#include "platform/gfx/display.h"
#include "platform/gfx/effect/description.h"
#include "platform/gfx/format.h"
#include "platform/gfx/primitive.h"
#include "platform/gfx/scoped.h"
#include "platform/gfx/state.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vertices.h"
#include "platform/math/rect.h"
#include "platform/result.h"

namespace gfx {

namespace gl {
class Renderer;
}

struct DeviceSettings {
  math::Size size;  ///< Of the back buffer.
  Format format = Format::X8R8G8B8;
  Format depth_format = Format::D24S8;  ///< `Unknown` for no depth buffer.
  bool vsync = true;
};

struct DriverInfo {
  std::string vendor;
  std::string renderer;
  std::string version;
  int max_anisotropy = 1;
  bool keeps_compressed_textures = false;  ///< Textures of the DXT formats are drawn without being decoded first.
};

/// What to clear, and to which value: `device.clear({.color = argb::black, .depth = 1.0f})`.
struct Clear {
  std::optional<uint32_t> color;
  std::optional<float> depth;
  std::optional<uint32_t> stencil;
  std::optional<math::Rect> area;
};

/// Counted since the device was made.
struct Statistics {
  uint64_t draws = 0;    ///< As the program asked for them.
  uint64_t batches = 0;  ///< As they reached the driver.
};

/// Draws. Space is left-handed, vectors are rows, depth runs from 0 to 1, and every picture has its origin at the top
/// left with pixel centres on whole coordinates. It belongs to the main thread.
///
///   gfx::State& state = device.state();
///   gfx::Scoped blend(state.blend, {.enabled = true, .color = gfx::alpha_blending});
///   gfx::Scoped texture(state.textures[0], picture);
///   const gfx::ScreenVertex quad[] = {...};
///   device.draw(gfx::Primitive::TriangleStrip, quad);
///   device.present();
class Device {
 public:
  /// Null when the display has no context or the settings are impossible. The display must outlive the device.
  static std::unique_ptr<Device> create(Display& display, const DeviceSettings& settings);
  ~Device();

  const DeviceSettings& settings() const { return settings_; }
  /// Where presenting stretches the back buffer to, in the display's pixels.
  math::Size display_size() const;
  const DriverInfo& driver() const;
  const Statistics& statistics() const;
  /// Presented since the device was made.
  uint64_t frames() const { return frames_; }

  /// The same object for as long as the device lives.
  State& state() { return state_; }
  const State& state() const { return state_; }

  // Targets

  /// A render target like any other: it can be read, copied and drawn with at any time, also after `present`.
  const TexturePtr& back_buffer() const { return back_buffer_; }
  const TexturePtr& target() const { return target_; }
  /// Null means the back buffer. The viewport and the scissor rectangle become the whole target.
  platform::Result set_target(TexturePtr target, int cube_face = 0);

  /// At first the one made with the back buffer. It serves all targets; one that is too large for it gets a stand-in.
  const DepthBufferPtr& depth_buffer() const { return depth_buffer_; }
  /// Null means none.
  void set_depth_buffer(DepthBufferPtr buffer);

  /// Keeps within the viewport and the enabled scissor rectangle, and heeds no other state.
  void clear(const Clear& what);

  /// Paints the top level of a texture in one colour, as the texture's own `fill` does, whatever the state. A render
  /// target is painted where it is drawn, so that its pixels need not travel there from main memory.
  void fill(Texture& texture, uint32_t argb);

  /// Stretches a part of one texture's top level over a part of another's, whatever the state. `InvalidCall` when the
  /// two are the same, a rectangle is empty or sticks out, or either is compressed.
  platform::Result copy(Texture& source, const math::Rect& from, Texture& destination, const math::Rect& to,
                        Filter filter = Filter::Point);

  // Drawing. A range or an index that points outside its vertices gives `InvalidCall`.

  /// These two copy the vertices at once. Such draws in a row with the same state reach the driver as one.
  platform::Result draw(Primitive primitive, VertexView vertices);
  platform::Result draw(Primitive primitive, VertexView vertices, std::span<const uint16_t> indices);

  platform::Result draw(Primitive primitive, const VertexBuffer& vertices, std::optional<Range> range = {});
  platform::Result draw(Primitive primitive, const VertexBuffer& vertices, const IndexBuffer& indices,
                        std::optional<Range> range = {});

  /// Compiles the shaders of every pass of a Direct3D 9 effect; the compiler's messages when one fails.
  std::string prepare_effect(const std::shared_ptr<const effect::Description>& effect);

  /// Shows the back buffer on the display; `DeviceLost` until a lost device has been reset.
  platform::Result present();

  /// Waits until all that was asked for has been drawn. Only measurements need it.
  void finish();

  // Loss and reset. A lost device ignores draws and clears; its textures can still be read.

  /// `Ok`, `DeviceLost`, or `DeviceNotReset` when it is lost but can be reset.
  platform::Result status() const { return status_; }

  /// Makes a new back buffer and depth buffer, wipes every render target and returns the state to its defaults.
  /// `DeviceLost` while that is the status, `InvalidCall` for impossible settings.
  platform::Result reset(const DeviceSettings& settings);

  /// OpenGL keeps its device, so loss is injected: `lose` makes the status `DeviceLost`, and `allow_reset` turns that
  /// into `DeviceNotReset`.
  void lose();
  void allow_reset();

 private:
  explicit Device(Display& display);
  bool lost() const { return status_ != platform::Result::Ok; }
  /// Clears and draws go nowhere while the device is lost, and while the display rasterises nothing, none go into the
  /// back buffer or a target that is drawn anew in every frame.
  bool drops_drawing() const {
    return lost() || (!display_.rasterises() && (target_ == back_buffer_ || target_->redrawn_each_frame()));
  }

  Display& display_;
  std::unique_ptr<gl::Renderer> renderer_;
  DeviceSettings settings_;
  State state_;
  TexturePtr back_buffer_;
  TexturePtr target_;
  DepthBufferPtr depth_buffer_;
  platform::Result status_ = platform::Result::Ok;
  uint64_t frames_ = 0;
};

}  // namespace gfx
