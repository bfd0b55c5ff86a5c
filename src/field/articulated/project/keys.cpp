#include "field/articulated/project/keys.h"

#include <algorithm>
#include <iterator>

namespace articulated::project {
namespace {

/// The bisection takes so many steps, with no test of how near it came.
constexpr int bezier_steps = 8;

float cubic(float p0, float p1, float p2, float p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

/// Through (0, from) and (frames, to), with the handles at (start time, from + start value) and (frames + end time,
/// to + end value). The curve's parameter at the frame is found by halving.
float bezier(const curve_t& curve, float rate, float from, float to, float frames) {
  if (from == to && curve.start_value == 0 && curve.end_value == 0) return from;
  const float x1 = curve.start_time, x2 = frames + curve.end_time;
  const float wanted = rate * frames;
  float t = 0.5f, step = 0.5f;
  for (int count = 0; count < bezier_steps; ++count) {
    const float x = cubic(0, x1, x2, frames, t);
    step /= 2;
    t += x > wanted ? -step : step;
  }
  return cubic(from, from + curve.start_value, to + curve.end_value, to, t);
}

/// Its tangents are the value offsets of the handles less the values.
float hermite(const curve_t& curve, float n, float from, float to) {
  const float n2 = n * n, n3 = n2 * n;
  return (2 * n3 - 3 * n2 + 1) * from + (-2 * n3 + 3 * n2) * to + (n3 - 2 * n2 + n) * (curve.start_value - from) +
         (n3 - n2) * (curve.end_value - to);
}

float mix(float from, float to, float rate) { return from + (to - from) * rate; }

/// How far from the key's value towards the next one's: the curve from 0 to 1.
float blend_factor(const span_t& span) {
  return interpolate(span.key->interpolation, span.key->curve, span.rate, 0, 1, span.frames);
}

}  // namespace

float interpolate(interpolation_t kind, const curve_t& curve, float rate, float from, float to, float frames) {
  switch (kind) {
    case interpolation_t::none: return from;
    case interpolation_t::linear: return mix(from, to, rate);
    case interpolation_t::hermite: return hermite(curve, rate, from, to);
    case interpolation_t::bezier: return bezier(curve, rate, from, to, frames);
    case interpolation_t::acceleration: return mix(from, to, rate * rate);
    case interpolation_t::deceleration: return mix(from, to, 1 - (1 - rate) * (1 - rate));
  }
  return from;
}

span_t span_at(const attribute_t& attribute, int frame) {
  const auto& keys = attribute.keys;
  const auto after = std::ranges::upper_bound(keys, frame, {}, &keyframe_t::time);
  if (after == keys.begin()) return {&keys.front()};
  const keyframe_t& key = *std::prev(after);
  if (after == keys.end() || key.interpolation == interpolation_t::none) return {&key};
  const int frames = after->time - key.time;
  return {&key, &*after, static_cast<float>(frame - key.time) / static_cast<float>(frames), static_cast<float>(frames)};
}

float float_at(const span_t& span) {
  const float own = std::get<float>(span.key->value);
  if (!span.moving()) return own;
  return interpolate(span.key->interpolation, span.key->curve, span.rate, own, std::get<float>(span.next->value),
                     span.frames);
}

bool bool_at(const span_t& span) {
  const float own = std::get<bool>(span.key->value) ? 1.0f : 0.0f;
  if (!span.moving()) return own > 0.5f;
  const float next = std::get<bool>(span.next->value) ? 1.0f : 0.0f;
  return interpolate(span.key->interpolation, span.key->curve, span.rate, own, next, span.frames) > 0.5f;
}

colour_blend_t colour_blend_at(const span_t& span) {
  colour_blend_t blend = std::get<colour_blend_t>(span.key->value);
  if (!span.moving()) return blend;
  const auto& next = std::get<colour_blend_t>(span.next->value);
  const float k = blend_factor(span);
  for (size_t corner = 0; corner < 4; ++corner) {
    colour_rate_t& colour = blend.corners[corner];
    for (size_t channel = 0; channel < 4; ++channel) {
      colour.rgba[channel] = std::clamp(mix(colour.rgba[channel], next.corners[corner].rgba[channel], k), 0.0f, 1.0f);
    }
    colour.rate = std::clamp(mix(colour.rate, next.corners[corner].rate, k), 0.0f, 1.0f);
  }
  // Between keys of two targets the part takes one whole colour, the left-top corner's mix (a whole key keeps its
  // colour in every corner), where the editor would keep four corners and colour each.
  if (blend.target != next.target) blend.target = blend_target_t::whole;
  return blend;
}

vertex_offsets_t vertex_offsets_at(const span_t& span) {
  vertex_offsets_t offsets = std::get<vertex_offsets_t>(span.key->value);
  if (!span.moving()) return offsets;
  const auto& next = std::get<vertex_offsets_t>(span.next->value);
  const float k = blend_factor(span);
  for (size_t corner = 0; corner < 4; ++corner) offsets[corner] = math::lerp(offsets[corner], next[corner], k);
  return offsets;
}

}  // namespace articulated::project
