#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "vlib/text/basic_string.h"
#include "world/shape/font.h"
#include "world/shape/node.h"
#include "world/shape/properties.h"

namespace velmo::shape {

/// Its value is a text with colour codes and icons. The vertical scale chooses the size of the font, so that it stays
/// sharp.
class text_drawer_t : public node_t,
                      public has_offset_t<text_drawer_t>,
                      public has_center_t<text_drawer_t>,
                      public has_scale_t<text_drawer_t>,
                      public has_fit_t<text_drawer_t>,
                      public has_color_t<text_drawer_t>,
                      public has_value_t<text_drawer_t, basic_string_t> {
 public:
  static constexpr int32_t default_icon_size = 24;
  static constexpr float far = std::numeric_limits<float>::max();
  static constexpr math::RectF nowhere{far, far, far, far};

  explicit text_drawer_t(std::shared_ptr<font_t> font, math::Vector2 offset = {});

  text_drawer_t& set_font(std::shared_ptr<font_t> font);

  /// A name in the picture folder. Without a sheet, icons are passed over.
  text_drawer_t& set_icon_sheet(const basic_string_t& name, int32_t icon_size = default_icon_size);

  /// Where it was last drawn, in pixels. `nowhere` before that, and when it has no font.
  const math::RectF& inside() const { return inside_; }

 protected:
  void paint(const graphic::view_t& view) override;

  /// Draws what lies beneath the text.
  virtual void paint_backing(const graphic::view_t&) {}

  /// Draws the laid-out text once for each offset, with these bits of `font_flag` added.
  void draw_text(uint32_t color, std::span<const math::Vector2> offsets, uint32_t extra_flags = 0);

 private:
  bool lay_out(const graphic::view_t& view);
  bool refresh_font(double factor);

  std::shared_ptr<font_t> holder_;
  Ref<D3DFont> font_;
  basic_string_t icon_sheet_;
  int32_t icon_size_ = default_icon_size;
  change_mark_t icons_changed_;
  math::Size measured_;
  math::RectF inside_ = nowhere;
};

namespace detail {

/// A text over copies of itself in a second colour, which show neither colour codes nor icons.
class supplemental_text_drawer_t : public text_drawer_t {
 public:
  supplemental_text_drawer_t(std::shared_ptr<font_t> font, const basic_string_t& text, math::Vector2 offset = {});

  uint32_t second_color() const { return second_color_; }
  supplemental_text_drawer_t& set_second_color(uint32_t color);

 protected:
  void paint_backing(const graphic::view_t& view) override;

  /// Where the copies lie, in pixels.
  virtual std::span<const math::Vector2> offsets() const = 0;

 private:
  uint32_t second_color_ = argb::black;
};

}  // namespace detail

/// The first shadow that is ever drawn fixes the distance of all, at the screen's scale of that moment.
class shadowing_text_drawer_t : public detail::supplemental_text_drawer_t {
 public:
  using supplemental_text_drawer_t::supplemental_text_drawer_t;

 protected:
  std::span<const math::Vector2> offsets() const override;
};

/// With an outline of two pixels.
class bordering_text_drawer_t : public detail::supplemental_text_drawer_t {
 public:
  using supplemental_text_drawer_t::supplemental_text_drawer_t;

 protected:
  std::span<const math::Vector2> offsets() const override;
};

}  // namespace velmo::shape
