#pragma once

#include <cstdint>
#include <utility>

#include "platform/image/argb.h"
#include "platform/math/vector.h"

/// What shapes are put together from. `Self` is the drawer, which each setter returns so that calls can be chained.
namespace velmo::shape {

/// Which point of a text or a number lies on its position.
enum class fit_x_t : int32_t { left = -1, center = 0, right = 1 };
enum class fit_y_t : int32_t { top = -1, middle = 0, bottom = 1, baseline = 2 };

/// When corners are moved to whole pixels.
enum class round_t : int32_t { never = 0, when_pixel_exact = 1, always = 2 };

/// Notes that a field has changed, so that what is derived from it is rebuilt only when that is due.
class change_mark_t {
 public:
  template <class T>
  void assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed_ = true;
  }

  /// Whether anything has changed since the last call. The first call says so too.
  bool take() { return std::exchange(changed_, false); }

 private:
  bool changed_ = true;
};

/// What the properties that place a shape share.
class has_locate_t {
 protected:
  change_mark_t moved_;
};

/// The position in the parent's space.
template <class Self>
class has_offset_t : public virtual has_locate_t {
 public:
  math::Vector2 offset() const { return offset_; }
  Self& set_offset(math::Vector2 offset) {
    moved_.assign(offset_, offset);
    return static_cast<Self&>(*this);
  }

 private:
  math::Vector2 offset_;
};

/// Where the top left corner lies, seen from the offset.
template <class Self>
class has_center_t : public virtual has_locate_t {
 public:
  math::Vector2 center() const { return center_; }
  Self& set_center(math::Vector2 center) {
    moved_.assign(center_, center);
    return static_cast<Self&>(*this);
  }

 private:
  math::Vector2 center_;
};

/// A new size leaves the top left corner where it is.
template <class Self>
class has_size_t : public virtual has_locate_t {
 public:
  math::Vector2 size() const { return size_; }
  Self& set_size(math::Vector2 size) {
    moved_.assign(size_, size);
    return static_cast<Self&>(*this);
  }

 private:
  math::Vector2 size_;
};

template <class Self>
class has_scale_t : public virtual has_locate_t {
 public:
  math::Vector2 scale() const { return scale_; }
  Self& set_scale(math::Vector2 scale) {
    moved_.assign(scale_, scale);
    return static_cast<Self&>(*this);
  }

 private:
  math::Vector2 scale_{1, 1};
};

template <class Self>
class has_round_t : public virtual has_locate_t {
 public:
  round_t round() const { return round_; }
  Self& set_round(round_t round) {
    moved_.assign(round_, round);
    return static_cast<Self&>(*this);
  }

 private:
  round_t round_ = round_t::always;
};

template <class Self>
class has_fit_t : public virtual has_locate_t {
 public:
  fit_x_t fit_x() const { return x_; }
  fit_y_t fit_y() const { return y_; }
  Self& set_fit(fit_x_t x, fit_y_t y) {
    moved_.assign(x_, x);
    moved_.assign(y_, y);
    return static_cast<Self&>(*this);
  }

 private:
  fit_x_t x_ = fit_x_t::center;
  fit_y_t y_ = fit_y_t::baseline;
};

template <class Self>
class has_color_t {
 public:
  uint32_t color() const { return color_; }
  Self& set_color(uint32_t color) {
    color_ = color;
    return static_cast<Self&>(*this);
  }

 private:
  uint32_t color_ = argb::white;
};

/// What the shape shows: a number, a text or the name of a style.
template <class Self, class T>
class has_value_t {
 public:
  const T& value() const { return value_; }
  Self& set_value(const T& value) {
    revalued_.assign(value_, value);
    return static_cast<Self&>(*this);
  }

 protected:
  change_mark_t revalued_;

 private:
  T value_{};
};

}  // namespace velmo::shape
