#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/device.h"
#include "platform/gfx/gl/framebuffer.h"
#include "platform/gfx/gl/geometry.h"
#include "platform/gfx/gl/object.h"
#include "platform/gfx/gl/pipeline.h"
#include "platform/gfx/gl/programs.h"
#include "platform/gfx/gl/surfaces.h"
#include "platform/gfx/gl/texture_units.h"

namespace gfx::gl {

/// Carries out the device's calls, whose arguments have been checked, on the current context. It remembers the state of
/// the last draw: a draw with the same state costs one comparison and joins the batch.
class Renderer {
 public:
  static bool is_supported();
  Renderer();
  /// Destroys a renderer and deletes its objects from the context, which may live on.
  static void dismantle(std::unique_ptr<Renderer> renderer);

  const DriverInfo& driver() const { return driver_; }
  const Statistics& statistics() const { return statistics_; }

  void set_target(TexturePtr target, int face);
  void set_depth_buffer(DepthBufferPtr buffer);
  void wipe_targets();

  void clear(const Clear& what, const math::Rect& area);
  void copy(Texture& source, const math::Rect& from, Texture& destination, const math::Rect& to, Filter filter);
  void fill(Texture& texture, uint32_t argb);
  void show(Texture& picture, uint32_t window, math::Size size);
  void finish();

  platform::Result draw(const State& state, Primitive primitive, VertexView vertices,
                        std::optional<std::span<const uint16_t>> indices);
  platform::Result draw(const State& state, Primitive primitive, const VertexBuffer& vertices,
                        const IndexBuffer* indices, Range range);

  std::string prepare_effect(const std::shared_ptr<const effect::Description>& effect);

 private:
  /// Draws what is waiting, and makes the next draw set its state anew.
  void interrupt();
  bool prepare(const State& state, const VertexLayout& layout, bool unit_w = false);
  bool is_prepared(const State& state, const VertexLayout& layout, bool unit_w) const;
  void remember(const State& state, const VertexLayout& layout, bool unit_w);
  void set_switches(const State& state, bool on_screen);
  void bind_textures(const State& state);
  Texture& texture_for(const Program::TextureUse& use, const State& state) const;

  std::shared_ptr<Bin> bin_ = std::make_shared<Bin>();
  DriverInfo driver_;
  Statistics statistics_;
  Geometry geometry_{bin_, statistics_};
  std::shared_ptr<Surfaces> surfaces_ = std::make_shared<Surfaces>(bin_, geometry_);
  Framebuffer framebuffer_{bin_, *surfaces_};
  TextureUnits units_{bin_, driver_.max_anisotropy};
  Programs programs_{bin_};
  Pipeline pipeline_;
  TexturePtr white_;  ///< What a shader reads in place of a missing texture.
  TexturePtr white_cube_;

  Program* program_ = nullptr;  ///< Null when the rest of the last draw is not to be trusted.
  State last_state_;
  VertexLayout last_layout_;
  bool last_unit_w_ = false;
};

}  // namespace gfx::gl
