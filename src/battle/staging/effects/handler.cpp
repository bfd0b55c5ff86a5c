/*
 * Carries out one effect step as its row describes: first the parameters, then the placement, then
 * the row's function on each mark. Values that hold for the whole step are read once and copied
 * into every `effect_at_t`, while position, scale and direction are worked out per mark. What a
 * row does not ask for keeps its default from `read_values_t`, or NaN for scale and direction.
 */
#include "battle/staging/effects/handler.h"

#include <cmath>

#include "battle/staging/effects/placement.h"

namespace velmo::battle {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr uint32_t default_colorex = 0xFFFFFFFF;
constexpr int32_t default_area = 1;

/// What a handler reads before the marks: the values that serve every mark, and the measures that depend on one.
struct read_values_t {
  // Empty when the row does not read it; each mark then gets NaN instead of a scale.
  std::optional<scale_param_t> scale;
  std::optional<dir_param_t> dir;
  math::Vector3 origin = unset_vector;
  float angle = nan;
  int32_t color = 0;
  bool sound = true;
  float height = nan;
  float size = nan;
  double time = 0;
  int32_t area = default_area;
  bool blue = false;
  bool box = false;
  uint32_t colorex = default_colorex;
};

}  // namespace

void run_handler(const effect_row_t& row, effect_context_t& context) {
  read_values_t read;
  if (row.scale_) read.scale = read_scale(context, *row.scale_);
  if (row.dir_) read.dir = read_dir(context, *row.dir_);
  if (row.angle_) {
    // The row's fallback goes along in both cases, but the unit of the result differs, and the
    // row's function has to expect the one it asked for.
    read.angle = row.degrees_ ? read_angle_degrees(context, *row.angle_) : read_angle(context, *row.angle_);
  }
  if (row.color_) read.color = read_color(context);
  if (row.sound_) read.sound = param_bool(context, "sound", true);
  if (row.time_) read.time = param_double(context, "time", 0);
  if (row.from_) read.origin = from_position(context);
  if (row.height_) read.height = param_float(context, "height", *row.height_);
  if (row.size_) read.size = param_float(context, "size", *row.size_);
  if (row.area_) read.area = param_int(context, "area", default_area);
  if (row.blue_) read.blue = param_bool(context, "blue", false);
  if (row.box_) read.box = param_bool(context, "box", false);
  if (row.colorex_) read.colorex = param_uint(context, "colorex", default_colorex);

  marker_t* marker = resolve_placement(context);
  marker->for_each([&](const mark_t& mark) {
    const effect_at_t at{
        .mark = mark,
        .context = context,
        .P = effect_position(context, mark),
        .S = read.scale ? mark_scale(*read.scale, mark) : nan,
        .D = read.dir ? mark_dir(*read.dir, mark) : nan,
        .O = read.origin,
        .A = read.angle,
        .E = read.color,
        .snd = read.sound,
        .h = read.height,
        .z = read.size,
        .t = read.time,
        .area = read.area,
        .blue = read.blue,
        .box = read.box,
        .c = read.colorex,
    };
    // Called without a check: a row that has no `each` must be turned away beforehand, as
    // `run_effect_handlers` does.
    row.each_(at);
  });
}

}  // namespace velmo::battle
