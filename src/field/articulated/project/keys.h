#pragma once

#include "field/articulated/project/project.h"

// The value that an attribute's keys give at a frame, in the file's own units.
namespace articulated::project {

/// The curve of a kind, `rate` (0 to 1) of the way from `from` to `to`, whose keys lie `frames` apart.
float interpolate(interpolation_t kind, const curve_t& curve, float rate, float from, float to, float frames);

/// Where a frame lies among the keys of an attribute.
struct span_t {
  const keyframe_t* key = nullptr;   ///< At or before the frame; before the first key, the first.
  const keyframe_t* next = nullptr;  ///< Null when the value holds.
  float rate = 0;                    ///< Of the way to the next key.
  float frames = 0;                  ///< Between the two keys.

  bool moving() const { return next && rate != 0; }
};

/// The attribute must have keys.
span_t span_at(const attribute_t& attribute, int frame);

float float_at(const span_t& span);
/// Above one half of the way from false to true.
bool bool_at(const span_t& span);
/// Keys that differ in target meet as a whole colour.
colour_blend_t colour_blend_at(const span_t& span);
vertex_offsets_t vertex_offsets_at(const span_t& span);

}  // namespace articulated::project
