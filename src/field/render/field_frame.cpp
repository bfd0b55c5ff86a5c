#include "field/render/field_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "device/graphics/application.h"
#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/graphics/geometry/rotations.h"
#include "field/format/field_env.h"
#include "field/render/background.h"
#include "field/render/field_pass.h"
#include "field/render/offscreen_reach.h"
#include "field/render/render_caps.h"
#include "field/render/render_targets.h"
#include "platform/gfx/scoped.h"
#include "platform/image/argb.h"

namespace {

constexpr uint32_t alpha_reference = 0x60;
constexpr uint32_t under_water_clear = 0xFFFFFFFF;
/// How much of the scene stays under the streaks of the glare.
constexpr uint32_t glare_base_colour = 0xFFD9D9D9;

uint32_t LightColour(const gfx::State& state) {
  if (!state.lighting || !state.lights[0].enabled) return argb::white;
  const gfx::Color& c = state.lights[0].light.diffuse;
  return argb::pack(argb::channel_byte(c.a), argb::channel_byte(c.r), argb::channel_byte(c.g), argb::channel_byte(c.b));
}

void ClearTarget(std::optional<uint32_t> colour) {
  if (gfx::Device* device = D3D_Device())
    device->clear({.color = colour, .depth = 1.0f, .stencil = FieldHasStencil() ? std::optional(0u) : std::nullopt});
}

void SetTarget(const D3DTexture* target) {
  D3D_SetRenderTarget(target);
  if (target) D3D_SetViewport({0, 0, target->TextureSize().width, target->TextureSize().height, 0, 1});
}

void SetBaseStates(gfx::State& state) {
  state.samplers[0].set_address(gfx::Address::Wrap);
  state.blend.enabled = false;
  state.alpha_test = {.enabled = false, .compare = gfx::Compare::GreaterEqual, .reference = alpha_reference};
  state.depth.test = true;
  for (int stage = 0; stage < 2; ++stage) {
    const gfx::StageOp op = stage == 0 ? gfx::StageOp::Modulate : gfx::StageOp::Disable;
    state.stages[stage].color = {op, gfx::StageArg::Texture, gfx::StageArg::Current};
    state.stages[stage].alpha = {op, gfx::StageArg::Texture, gfx::StageArg::Current};
  }
}

/// Draws a part of the scene onto the same pixels of the target. Texels meet pixels one to one, where every filter
/// gives the same picture and the point filter is the cheapest.
void CopyScene(const D3DTexture& scene, const math::RectF& part, uint32_t colour) {
  gfx::Sampler& sampler = D3D_State().samplers[0];
  const gfx::Scoped minification(sampler.min_filter, gfx::Filter::Point);
  const gfx::Scoped magnification(sampler.mag_filter, gfx::Filter::Point);
  scene.DrawQuad(part, part, colour);
}

/// A streak: the whole reduced image drawn onto a quad, added to what lies there.
struct Streak {
  math::RectF quad;
  uint32_t colour;
};

/// The side of the squares of the screen that are told apart for the streaks.
constexpr int streak_tile = 32;
/// Texels around a sampled point that any filter may read, with some to spare.
constexpr int footprint_margin = 2;

/// Formats whose channels are bytes, which the streaks' colours and their sums keep exactly.
bool HasByteChannels(gfx::Format format) { return format == gfx::Format::A8R8G8B8 || format == gfx::Format::X8R8G8B8; }

/// What the streaks read and add to one area of the screen: the single colour of every texel that any of them reads
/// there, or nothing where they read more than one.
class StreakSource {
 public:
  StreakSource(const platform::Image& image, bool alpha) : image_(image), alpha_(alpha) {}

  std::optional<uint32_t> Flat(std::span<const Streak> streaks, const math::Rect& area) const {
    std::optional<uint32_t> colour;
    for (const Streak& streak : streaks) {
      const auto [first_column, last_column] =
          Texels(streak.quad.left, streak.quad.right, area.left, area.right, image_.size().width);
      const auto [first_row, last_row] =
          Texels(streak.quad.top, streak.quad.bottom, area.top, area.bottom, image_.size().height);
      for (int y = first_row; y <= last_row; ++y) {
        for (int x = first_column; x <= last_column; ++x) {
          const uint32_t texel = image_.at(x, y);
          if (!colour) colour = texel;
          if (texel != *colour) return std::nullopt;
        }
      }
    }
    return colour;
  }

  /// What the streaks add together where they all read one colour: each channel of each streak the texel times the
  /// streak's colour, rounded as a byte, and all of them added up to at most 255, as their blending adds them.
  uint32_t Sum(std::span<const Streak> streaks, uint32_t texel) const {
    const uint32_t source = alpha_ ? texel : argb::with_alpha(texel, 0xFF);
    std::array<uint32_t, 4> sum{};
    for (const Streak& streak : streaks) {
      for (int shift = 0, channel = 0; channel < 4; shift += 8, ++channel) {
        const uint32_t product = ((source >> shift) & 0xFF) * ((streak.colour >> shift) & 0xFF);
        sum[channel] += (product + 127) / 255;  // No product of two bytes lies halfway between two multiples of 255.
      }
    }
    uint32_t packed = 0;
    for (int channel = 0; channel < 4; ++channel) packed |= std::min(sum[channel], 0xFFu) << (8 * channel);
    return packed;
  }

 private:
  /// The texels that the pixels from `first` to `last` (not included) of a quad from `near` to `far` can read.
  static std::pair<int, int> Texels(float near, float far, int first, int last, int texels) {
    const float scale = static_cast<float>(texels) / (far - near);
    const float from = (static_cast<float>(first) - near) * scale, to = (static_cast<float>(last) - near) * scale;
    const int low = static_cast<int>(std::floor(from)) - footprint_margin;
    const int high = static_cast<int>(std::floor(to)) + footprint_margin;
    return {std::clamp(low, 0, texels - 1), std::clamp(high, 0, texels - 1)};
  }

  const platform::Image& image_;
  bool alpha_;
};

/// Whether each streak would show the reduced image as it is, times its colour, added to the target: no effect,
/// stencil, texture transform or grey turns it, no filter reads further than a texel's neighbours, and each pixel of
/// the image and of the target is four bytes.
bool StreaksAddTheirTexels(const gfx::State& state, std::span<const Streak> streaks, const gfx::Texture& texture,
                           gfx::Format target) {
  const gfx::Combiner modulated{gfx::StageOp::Modulate, gfx::StageArg::Texture, gfx::StageArg::Current};
  const gfx::Stage& stage = state.stages[0];
  const bool plain = !state.shaders && !state.greyscale.enabled && !state.stencil.enabled && !stage.transform &&
                     stage.color == modulated && stage.alpha == modulated &&
                     state.stages[1].color.op == gfx::StageOp::Disable && !state.blend.separate_alpha &&
                     state.samplers[0].address_u == gfx::Address::Clamp &&
                     state.samplers[0].address_v == gfx::Address::Clamp;
  const math::Size size = texture.size(0);
  // Magnified, every filter reads a texel's neighbours at most.
  const bool magnified = std::ranges::all_of(streaks, [&](const Streak& streak) {
    return streak.quad.right - streak.quad.left >= static_cast<float>(size.width) &&
           streak.quad.bottom - streak.quad.top >= static_cast<float>(size.height);
  });
  return plain && magnified && HasByteChannels(texture.format()) && HasByteChannels(target);
}

/// Where the streaks are drawn and where their sums go instead.
struct StreakAreas {
  std::vector<math::Rect> mixed;
  std::vector<std::pair<math::Rect, uint32_t>> flat;  ///< With what the streaks add there.
};

/// One row of squares: its runs of neighbours with one sum, and the span from its first square without one to its
/// last, over which the streaks are drawn.
struct StreakRow {
  int top, bottom;
  std::vector<std::pair<math::Rect, uint32_t>> flat;
  int mixed_left = 0, mixed_right = 0;

  math::Rect span() const { return {mixed_left, top, mixed_right, bottom}; }
};

StreakRow SortStreakRow(const StreakSource& source, std::span<const Streak> streaks, const math::Rect& rect, int top) {
  StreakRow row{.top = top, .bottom = std::min(top + streak_tile, rect.bottom)};
  std::optional<uint32_t> run_sum;
  int run_left = rect.left;
  const auto close = [&](int right) {
    if (run_sum && right > run_left) row.flat.emplace_back(math::Rect{run_left, row.top, right, row.bottom}, *run_sum);
  };
  for (int left = rect.left; left < rect.right; left += streak_tile) {
    const int right = std::min(left + streak_tile, rect.right);
    const std::optional<uint32_t> texel = source.Flat(streaks, {left, row.top, right, row.bottom});
    const std::optional<uint32_t> sum = texel ? std::optional(source.Sum(streaks, *texel)) : std::nullopt;
    if (!sum) {
      if (row.mixed_right == row.mixed_left) row.mixed_left = left;
      row.mixed_right = right;
    }
    if (left != rect.left && sum == run_sum) continue;
    close(left);
    run_left = left;
    run_sum = sum;
  }
  close(rect.right);
  return row;
}

/// What one more draw of a streak costs beside the pixels that it fills, counted in pixels.
constexpr int64_t draw_cost_in_pixels = 8192;

int64_t Pixels(const math::Rect& area) { return area.empty() ? 0 : int64_t{area.width()} * area.height(); }

/// Joins a row to the band above it where that adds fewer pixels to the streaks than a draw of its own costs, else
/// begins a band with the row's span; gives the band of the row, none where the row has no span and begins none.
std::optional<size_t> JoinBand(std::vector<math::Rect>& bands, const StreakRow& row) {
  const math::Rect span = row.span();
  if (!bands.empty() && bands.back().bottom == row.top) {
    math::Rect& band = bands.back();
    math::Rect joined{band.left, band.top, band.right, row.bottom};
    if (!span.empty()) joined.left = std::min(band.left, span.left), joined.right = std::max(band.right, span.right);
    if (Pixels(joined) - Pixels(band) - Pixels(span) < draw_cost_in_pixels) {
      band = joined;
      return bands.size() - 1;
    }
  }
  if (span.empty()) return std::nullopt;
  bands.push_back(span);
  return bands.size() - 1;
}

/// The sums of a row's runs where its band does not cover them.
void AddSums(std::vector<std::pair<math::Rect, uint32_t>>& sums, const StreakRow& row, const math::Rect* band) {
  for (const auto& [run, sum] : row.flat) {
    if (!band) {
      sums.emplace_back(run, sum);
      continue;
    }
    if (run.left < band->left)
      sums.emplace_back(math::Rect{run.left, run.top, std::min(run.right, band->left), run.bottom}, sum);
    if (run.right > band->right)
      sums.emplace_back(math::Rect{std::max(run.left, band->right), run.top, run.right, run.bottom}, sum);
  }
}

/// Rows of squares joined into bands, over each of which every streak is drawn once. The squares of a band that have
/// a sum get just that from the streaks, so the sums go only where no band lies.
StreakAreas SortStreakAreas(const StreakSource& source, std::span<const Streak> streaks, const math::Rect& rect) {
  StreakAreas areas;
  std::vector<StreakRow> rows;
  std::vector<std::optional<size_t>> bands;  // Of each row.
  for (int top = rect.top; top < rect.bottom; top += streak_tile) {
    rows.push_back(SortStreakRow(source, streaks, rect, top));
    bands.push_back(JoinBand(areas.mixed, rows.back()));
  }
  for (size_t i = 0; i < rows.size(); ++i) AddSums(areas.flat, rows[i], bands[i] ? &areas.mixed[*bands[i]] : nullptr);
  return areas;
}

/// Adds the streaks to the rectangle of the target. Where every streak reads one colour of the reduced image, as over
/// a clear sky, what they add up to is known beforehand and goes on in one plain quad; elsewhere each streak is drawn
/// whole, but only over a few bands of the screen, whose pixels get just what they would get from it alone.
void DrawStreaks(const D3DTexture& glare, std::span<const Streak> streaks, const math::Rect& rect) {
  gfx::Device& device = *D3D_Device();
  gfx::State& state = D3D_State();
  const gfx::Format target = device.target() ? device.target()->format() : device.settings().format;
  const gfx::TexturePtr& texture = glare.Texture();
  if (DrawStreaksWhole || streaks.size() < 2 || !texture || !StreaksAddTheirTexels(state, streaks, *texture, target)) {
    for (const Streak& streak : streaks) glare.DrawQuad(streak.quad, std::nullopt, streak.colour);
    return;
  }
  const platform::Image image = texture->read();
  const StreakSource source(image, gfx::has_alpha(texture->format()));
  const StreakAreas areas = SortStreakAreas(source, streaks, rect);
  // Within the scissor that the caller set, if any.
  const gfx::Scissor outer = state.scissor;
  const gfx::Scoped scissor(state.scissor, outer);
  const auto cut = [&](const math::Rect& area) {
    state.scissor = {true, outer.enabled ? intersection(area, outer.rect) : area};
    return !state.scissor.rect.empty();
  };
  for (const auto& [area, sum] : areas.flat) {
    if (sum == 0 || !cut(area)) continue;  // Nothing is added where the source is black.
    const gfx::Scoped colour(state.stages[0].color.op, gfx::StageOp::Disable);
    const gfx::Scoped alpha(state.stages[0].alpha.op, gfx::StageOp::Disable);
    const math::RectF around = math::RectF::from(area);
    glare.DrawQuad({around.left - 1, around.top - 1, around.right + 1, around.bottom + 1}, std::nullopt, sum);
  }
  for (const Streak& streak : streaks) {
    for (const math::Rect& area : areas.mixed) {
      if (cut(area)) glare.DrawQuad(streak.quad, std::nullopt, streak.colour);
    }
  }
}

/// A point mirrored in the water's surface.
math::Vector3 Mirrored(math::Vector3 point) {
  const auto foot = math::intersect_line(WaterPlane, point, point - WaterNormal);
  return foot ? *foot * 2 - point : point;
}

class FrameDrawer {
 public:
  FrameDrawer(const D3DTexture* target, const SFieldEnv* env, CFieldMap* map)
      : target_(target), env_(env), map_(map), state_(D3D_State()) {}

  void Draw(const std::optional<math::Rect>& rect);

 private:
  void Reflection();
  void UnderWater();
  void Main();
  void Glare();
  void Streaks();

  const D3DTexture* target_;
  const SFieldEnv* env_;
  CFieldMap* map_;
  gfx::State& state_;
  const D3DTexture* main_ = nullptr;
  math::Rect rect_;
  SFrameStartStates start_;
};

void FrameDrawer::Draw(const std::optional<math::Rect>& rect) {
  gfx::Device& device = *D3D_Device();
  const gfx::TexturePtr saved_target = device.target();
  main_ = FieldImages.scene ? FieldImages.scene.get() : target_;
  SetBaseStates(state_);
  start_ = {state_.lighting, state_.ambient, state_.fog.enabled, state_.fog.color, LightColour(state_)};
  const math::Size size = main_ ? main_->ImageSize() : D3D_BackBufferRect().size();
  rect_ = rect.value_or(math::Rect::at({}, size));
  // An image that nothing of this frame reads is left as it is; a frame that reads it draws it anew.
  const OffscreenReaders read = DrawUnreadOffscreenImages ? OffscreenReaders{true, true} : OffscreenImagesRead();
  if (FieldImages.reflect) {
    if (read.reflect)
      Reflection();
    else
      state_.clip.enabled = false;  // As the reflection leaves it.
  }
  if (FieldImages.under && read.under) UnderWater();
  Main();
  if (FieldImages.scene) Glare();
  if (FieldPassHook) FieldPassHook(field_stage::frame_end, field_pass::main, nullptr);
  const gfx::Viewport viewport = state_.viewport;
  device.set_target(saved_target);
  D3D_SetViewport(viewport);
}

void FrameDrawer::Reflection() {
  SetTarget(FieldImages.reflect.get());
  ClearTarget(FieldClearColour(env_));

  const ViewParameters saved_view = D3DApp->view;
  const math::Matrix saved_view_matrix = state_.view;
  const math::Matrix saved_projection = state_.projection;
  const math::Vector3 up = transform_normal({0, 1, 0}, WaterTilt(2));
  D3D_SetViewMatrix(Mirrored(saved_view.eye), Mirrored(saved_view.target), up);
  state_.projection.m[1][1] = -state_.projection.m[1][1];

  const double time = map_ && map_->model ? map_->model->time : 0;
  if (FieldImages.sky && env_) DrawFieldSky(*FieldImages.sky, *env_, time, start_);
  state_.lighting = start_.lighting;
  state_.ambient = start_.ambient;
  state_.fog.enabled = start_.fog;
  state_.clip = {.enabled = true, .plane = WaterPlane};
  FieldPass = field_pass::reflection;
  DrawFieldPass(map_);

  D3DApp->view = saved_view;
  state_.view = saved_view_matrix;
  state_.projection = saved_projection;
  state_.clip.enabled = false;
}

void FrameDrawer::UnderWater() {
  SetTarget(FieldImages.under.get());
  ClearTarget(under_water_clear);
  FieldPass = field_pass::under_water;
  DrawFieldPass(map_);
}

void FrameDrawer::Main() {
  D3D_SetRenderTarget(main_);
  SetFieldViewport(rect_);
  if (FieldImages.background && env_)
    DrawFieldBackground(rect_, *FieldImages.background, FieldClearColour(env_), *env_, start_);
  else if (env_)
    ClearTarget(FieldClearColour(env_));
  FieldPass = field_pass::main;
  DrawFieldPass(map_);
  FieldPass = field_pass::main;
}

void FrameDrawer::Glare() {
  const D3DTexture& scene = *FieldImages.scene;
  // Streaks need the environment's steps; a frame drawn without one only copies the scene.
  const D3DTexture* glare = env_ ? FieldImages.glare.get() : nullptr;
  state_.samplers[0].set_address(gfx::Address::Clamp);
  state_.alpha_test.enabled = state_.blend.enabled = false;
  state_.blend.color = {gfx::BlendFactor::One, gfx::BlendFactor::Zero};
  state_.fog.enabled = state_.lighting = state_.specular = false;
  state_.depth.test = state_.depth.write = false;
  const math::RectF part = math::RectF::from(rect_);
  if (glare) {
    SetTarget(glare);
    scene.DrawQuad(math::RectF::from(math::Rect::at({}, glare->TextureSize())), part, argb::white);
  }
  D3D_SetRenderTarget(target_);
  SetFieldViewport(rect_);
  if (!glare) {
    CopyScene(scene, part, argb::white);
  } else {
    CopyScene(scene, part, glare_base_colour);
    state_.blend = {.enabled = true, .color = {gfx::BlendFactor::One, gfx::BlendFactor::One}};
    Streaks();
    state_.blend.color = gfx::alpha_blending;
    if (env_->glareArgs[2] > 0)
      CopyScene(scene, part, argb::with_alpha(argb::white, argb::channel_byte(env_->glareArgs[2])));
  }
  state_.samplers[0].set_address(gfx::Address::Wrap);
}

/// Copies of the reduced image, each drawn whole onto the scene pushed out in one direction of the streaks.
void FrameDrawer::Streaks() {
  const int directions = env_->glareSteps[0];
  const int steps = env_->glareSteps[1];
  const float length = env_->glareArgs[0];
  const math::Size screen = D3D_BackBufferRect().size();
  const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  const math::RectF base = math::RectF::from(rect_);
  std::vector<Streak> streaks;
  const auto add = [&](const math::RectF& quad, float intensity) {
    const uint8_t v = argb::channel_byte(intensity);
    streaks.push_back({quad, argb::pack(0xFF, v, v, v)});
  };
  if (directions >= 2) {
    const float intensity = env_->glareArgs[1] / static_cast<float>(directions * steps);
    for (int i = 0; i < directions; ++i) {
      const float angle =
          (static_cast<float>(i) + 0.5f) * 2 * std::numbers::pi_v<float> / static_cast<float>(directions);
      for (int j = 1; j <= steps; ++j) {
        const float d = static_cast<float>(j) / static_cast<float>(steps);
        const float ox = width * length * d * std::cos(angle);
        const float oy = height * length * d * std::sin(angle);
        math::RectF quad = base;
        (ox >= 0 ? quad.right : quad.left) += ox;
        (oy >= 0 ? quad.bottom : quad.top) += oy;
        add(quad, intensity);
      }
    }
  } else {
    const float intensity = env_->glareArgs[1] / static_cast<float>(steps);
    for (int j = 1; j <= steps; ++j) {
      const float d = static_cast<float>(j) / static_cast<float>(steps);
      const float ox = width * length * d * 0.5f, oy = height * length * d * 0.5f;
      add({base.left - ox, base.top - oy, base.right + ox, base.bottom + oy}, intensity);
    }
  }
  DrawStreaks(*FieldImages.glare, streaks, rect_);
}

}  // namespace

uint32_t FieldClearColour(const SFieldEnv* env) {
  if (env && env->bgColor != 0) return env->bgColor;
  const gfx::Fog& fog = D3D_State().fog;
  return fog.enabled ? fog.color : argb::black;
}

math::Matrix WaterTilt(float times) {
  if (length(WaterNormal) == 0) return {};
  const AxisAngle tilt = RotationAxisBetween({0, 1, 0}, normalize(WaterNormal));
  return math::Matrix::rotation_axis(tilt.axis, tilt.angle * times);
}

void DrawFieldMap(const D3DTexture* target, const SFieldEnv* env, const std::optional<math::Rect>& rect,
                  CFieldMap* map) {
  if (!D3D_Device()) return;
  if (!map && !FieldMapList.empty()) map = FieldMapList.front();
  if (env) PrepareFieldTargets(*env, map);
  FrameDrawer(target, env, map).Draw(rect);
}
