#pragma once

#include <cstdint>
#include <limits>

#include "battle/staging/effects/effect_context.h"
#include "platform/math/vector.h"

// The parameters that many handlers share: where travelling effects start, how large an effect is, where it points,
// its angle and its colour.
namespace velmo::battle {

/// Which target position placement kind 4 takes.
int32_t read_to_no(const effect_context_t& context);

/// "color": 9 is the acting side's colour (8 for the player's side, 7 else), 10 the other side's.
int32_t read_color(const effect_context_t& context);

/// Where on the acting unit travelling effects start, and how many cells ahead of it.
struct effect_origin_t {
  math::Vector3 origin;
  float lead = 0;
};

/// "from": t, or [lead, t], with t 0.5 up the acting unit's body; an immobile unit of a stage that set the battle's
/// fixed position starts its effects there.
effect_origin_t read_from(const effect_context_t& context);

/// The origin moved `lead` cells the way the acting unit faces.
math::Vector3 from_position(const effect_context_t& context);

/// "scale" or "dir" as read: a value, or [mode, value]. `result` is NaN where it depends on the mark.
struct mode_param_t {
  int32_t mode = 0;
  float value = 0;
  float result = std::numeric_limits<float>::quiet_NaN();
  const effect_context_t* context = nullptr;
};
struct scale_param_t : mode_param_t {};
struct dir_param_t : mode_param_t {};

/// Mode 0 the value; 1 the value times half the acting unit's body; any other per mark: the value times half the
/// mark's body, or for a place mark times the radius around all targets' bodies.
scale_param_t read_scale(const effect_context_t& context, float fallback);
float mark_scale(const scale_param_t& scale, const mark_t& mark);

/// Radians. Mode 0 from the acting unit towards the mark (or the targets' centre); 1 the acting unit's facing; 2 the
/// mark's unit's facing; any other the acting unit's facing. The value is added to each.
dir_param_t read_dir(const effect_context_t& context, float fallback);
float mark_dir(const dir_param_t& dir, const mark_t& mark);

/// "angle"; NaN draws one from 55° to 65°. A mirrored figure negates it.
float read_angle(const effect_context_t& context, float fallback);
/// The same in degrees: NaN draws one from 55 to 65, and a mirrored figure negates it within (−180, 180].
float read_angle_degrees(const effect_context_t& context, float fallback);

/// The turn of a facing (0 north to 3 west) as an angle from the +x axis, π/2 for north.
float facing_angle(int32_t facing);

}  // namespace velmo::battle
