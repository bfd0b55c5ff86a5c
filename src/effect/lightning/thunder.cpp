/*
 * Builds a jagged strip along a curve, redraws its zigzag at intervals and, for the timed kind,
 * fades it out. `Refresh` fills the points and records their number, and `Draw` shows nothing
 * while `segments` differs from that record. `SpawnLightningVolt` derives the number of segments
 * from the bolt's proportions.
 */
#include "effect/lightning/thunder.h"

#include <algorithm>
#include <span>

#include "device/graphics/application.h"
#include "effect/kit/chance.h"
#include "effect/lightning/strip.h"
#include "effect/particle/quad_batch.h"
#include "effect/resources/textures.h"
#include "effect/track/channels.h"
#include "effect/track/ticks.h"
#include "platform/math/convert.h"

using namespace efEffect;
using math::Vector3;

namespace {

constexpr float volt_refresh_interval = 0.03f;

}  // namespace

CEffectThunder::CEffectThunder(Vector3 start, Vector3 control, Vector3 end, float width, float jitter,
                               float refresh_interval, Slot slot)
    : CEffect(EffectType(slot)),
      width(width),
      jitter(jitter),
      refreshInterval(refresh_interval),
      path_{start, control, end} {}

void CEffectThunder::Refresh() {
  // The clamp keeps `points_[segments]` inside the 33 entries of the array.
  builtSegments_ = segments = std::clamp(segments, 1, max_segments);
  points_[0] = path_.from;
  for (int i = 1; i < segments; ++i) {
    // Only inner points stray, by up to `jitter`; both ends stay exactly on the path.
    const float stray = RandFloatClosed() * jitter;
    points_[i] = path_.At(static_cast<float>(i) / static_cast<float>(segments)) + RandomDirection() * stray;
  }
  points_[segments] = path_.to;
  const float shift = RandFloatClosed();
  // Both v edges move together, so the texture slides along the bolt while each segment keeps its
  // share of it.
  uv += {0, shift, 0, shift};
}

bool CEffectThunder::Update(double dt) {
  // Several intervals that pass within one frame still give one new zigzag.
  if (CountIntervalTicks(refreshInterval, time, dt) != 0) Refresh();
  return true;
}

void CEffectThunder::Draw() {
  if (segments != builtSegments_) return;
  const int first = std::max(firstPoint, 0), last = std::min(lastPoint, segments);
  if (first >= last) return;

  SetEffectTexture(texture.get());
  const gfx::Scoped depth_test(D3D_State().depth.test, zEnable);
  ScreenStrip strip{std::span(points_).first(segments + 1)};
  const float u_middle = (uv.x + uv.z) / 2;
  float v = uv.y;
  for (int i = first; i <= last; ++i) {
    const ScreenStrip::Rung body{width, color, uv.x, uv.z, v}, tip{0, capColor, u_middle, u_middle, v};
    // The tips sit at the ends of the shown part, not of the whole bolt. v moves on only when the
    // strip accepts the rung.
    if (strip.Add(i, capped && (i == first || i == last) ? tip : body)) v += uv.w - uv.y;
  }
  strip.Flush();
}

CLightningVolt::CLightningVolt(Vector3 start, Vector3 end, float width, float jitter, int segment_count,
                               double lifetime, Slot slot)
    : CEffectThunder(start, Midway(start, end), end, width, jitter != 0 ? jitter : length(end - start) * width / 10,
                     volt_refresh_interval, slot),
      lifetime(lifetime) {
  // `Refresh` limits `segments` but not `lastPoint`, which `Draw` limits itself. A count of 0
  // builds one segment yet leaves `lastPoint` at 0, so nothing is drawn.
  segments = lastPoint = segment_count;
  Refresh();
}

bool CLightningVolt::Update(double dt) {
  constexpr double frozen_from = 0.8;
  CEffectThunder::Update(dt);
  if (!(time <= lifetime)) return false;
  // Waits until the first update, so that a creator can still set its own texture after spawning.
  if (!texture) texture = LoadEffectTexture(Slot{type} == Slot::Darkening ? "thunder_10" : "thunder_00");
  const double progress = time / lifetime;
  const auto alpha = math::saturate<uint8_t>((1 - progress) * full_channel);
  color = argb::with_alpha(color, alpha);
  capColor = argb::with_alpha(capColor, alpha);
  // The last fifth of the life keeps its shape and only fades: with a lifetime of 0.7, from 0.56
  // on.
  if (progress > frozen_from) refreshInterval = 0;
  return true;
}

CLightningVolt& SpawnLightningVolt(Vector3 point, float height, float width, double lifetime) {
  constexpr float widths_a_segment = 5;
  const Vector3 start = point + Up(height);
  // A height of 100 and a width of 2 give 100 / 2 / 5 = 10 segments, and the jitter of 0 passed
  // below becomes 100 * 2 / 10 = 20.
  const int segments = math::truncate(length(point - start) / width / widths_a_segment);
  return SpawnEffect<CLightningVolt>(start, point, width, 0.0f, segments, lifetime);
}
