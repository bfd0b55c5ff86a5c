#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "battle/staging/effects/effect_context.h"
#include "battle/staging/effects/shared_params.h"
#include "platform/math/vector.h"

// An effect handler is one row: the parameters that it reads, each with its default, and what it makes on every mark.
// One driver reads them once, in a fixed order, places the step (placement.h) and calls the row on each mark:
//
//     table[20] = reads().scale(3).height(6.0f).each([](const effect_at_t& at) {
//       SpawnEffect<efEffect::CHealing>(at.S, at.h, at.P, 0.9f, 0xC86464C8, 0, 0.0f);
//     });
namespace velmo::battle {

/// What a row sees of one mark, in the letters of the handler tables. Values read once serve every mark.
struct effect_at_t {
  const mark_t& mark;
  const effect_context_t& context;
  math::Vector3 P;  ///< Where the effect shows on the mark.
  float S;          ///< "scale" for the mark.
  float D;          ///< "dir" for the mark, radians.
  math::Vector3 O;  ///< Where travelling effects start ("from").
  float A;          ///< "angle", radians; degrees for a row that reads `angle_degrees`.
  int32_t E;        ///< "color".
  bool snd;         ///< "sound".
  float h;          ///< "height".
  float z;          ///< "size".
  double t;         ///< "time", seconds.
  int32_t area;
  bool blue;
  bool box;
  uint32_t c;  ///< "colorex", ARGB.

  /// Halfway between the origin and the effect: the apex of a path.
  math::Vector3 M() const { return (O + P) * 0.5f; }
};

/// One handler: which parameters it reads, and what it makes on each mark.
class effect_row_t {
 public:
  using each_t = void (*)(const effect_at_t& at);

  constexpr effect_row_t scale(float fallback) const { return with(&effect_row_t::scale_, fallback); }
  constexpr effect_row_t dir(float fallback) const { return with(&effect_row_t::dir_, fallback); }
  constexpr effect_row_t angle(float fallback = std::numeric_limits<float>::quiet_NaN()) const {
    return with(&effect_row_t::angle_, fallback);
  }
  constexpr effect_row_t angle_degrees(float fallback = std::numeric_limits<float>::quiet_NaN()) const {
    effect_row_t row = with(&effect_row_t::angle_, fallback);
    row.degrees_ = true;
    return row;
  }
  constexpr effect_row_t height(float fallback) const { return with(&effect_row_t::height_, fallback); }
  constexpr effect_row_t size(float fallback) const { return with(&effect_row_t::size_, fallback); }
  constexpr effect_row_t color() const { return set(&effect_row_t::color_); }
  constexpr effect_row_t sound() const { return set(&effect_row_t::sound_); }
  constexpr effect_row_t time() const { return set(&effect_row_t::time_); }
  constexpr effect_row_t from() const { return set(&effect_row_t::from_); }
  constexpr effect_row_t area() const { return set(&effect_row_t::area_); }
  constexpr effect_row_t blue() const { return set(&effect_row_t::blue_); }
  constexpr effect_row_t box() const { return set(&effect_row_t::box_); }
  constexpr effect_row_t colorex() const { return set(&effect_row_t::colorex_); }
  constexpr effect_row_t each(each_t make) const {
    effect_row_t row = *this;
    row.each_ = make;
    return row;
  }

  /// A row without `each` is no handler.
  constexpr explicit operator bool() const { return each_ != nullptr; }

 private:
  friend void run_handler(const effect_row_t& row, effect_context_t& context);

  constexpr effect_row_t with(std::optional<float> effect_row_t::*field, float fallback) const {
    effect_row_t row = *this;
    row.*field = fallback;
    return row;
  }
  constexpr effect_row_t set(bool effect_row_t::*field) const {
    effect_row_t row = *this;
    row.*field = true;
    return row;
  }

  std::optional<float> scale_, dir_, angle_, height_, size_;
  bool color_ = false, sound_ = false, time_ = false, from_ = false;
  bool area_ = false, blue_ = false, box_ = false, colorex_ = false;
  bool degrees_ = false;
  each_t each_ = nullptr;
};

/// A row that reads nothing but "to" (and "to_no"), to which the reads are added.
constexpr effect_row_t reads() { return {}; }

/// Reads the row's parameters, places the step and makes the row's effects on every mark of the placement.
void run_handler(const effect_row_t& row, effect_context_t& context);

}  // namespace velmo::battle
