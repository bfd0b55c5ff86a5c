#include "scenario/picture/capture.h"

#include <cmath>
#include <utility>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "platform/math/convert.h"
#include "scenario/picture/create_visuals.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/picture/scene_visuals.h"

using platform::Result;

namespace {

constexpr std::string_view fade_layer_name = "FADE";
constexpr int32_t fade_priority = 199;

gfx::TexturePtr BackBuffer() { return D3D_Device() ? D3D_Device()->back_buffer() : nullptr; }
gfx::TexturePtr PixelsOf(const CLayer& layer) { return layer.Texture() ? layer.Texture()->Texture() : nullptr; }

Result Stretch(const gfx::TexturePtr& from, const gfx::TexturePtr& to, gfx::Filter filter) {
  if (!from || !to || !D3D_Device()) return Result::Fail;
  return D3D_Device()->copy(*from, math::Rect::at({}, from->size()), *to, math::Rect::at({}, to->size()), filter);
}

float Middle(int32_t from, int32_t to) { return static_cast<float>(std::trunc((from + to) * 0.5 + 0.5)); }

Result Capture(CLayer& layer, const gfx::TexturePtr& source, float scale) {
  if (!source) return Result::Fail;
  const auto scaled = [scale](int32_t length) { return math::truncate(static_cast<float>(length) * scale); };
  const math::Size size{scaled(source->size().width), scaled(source->size().height)};
  if (const Result created = layer.CreateTexture(size); failed(created)) return created;

  layer.pivot = {static_cast<float>(size.width) / 2, static_cast<float>(size.height) / 2};
  layer.captured = true;
  const math::Rect& screen = VirtualScreenRect;
  layer.MoveTo({Middle(screen.left, screen.right), Middle(screen.top, screen.bottom)});
  return Stretch(source, PixelsOf(layer), scale == 1 ? gfx::Filter::Point : gfx::Filter::Linear);
}

}  // namespace

Result CreateLayer(std::optional<std::string_view> name, std::optional<std::string_view> source, float scale,
                   int32_t priority) {
  const std::string layer_name(name.value_or(background_layer_name));
  ReleaseVisual(name);
  const CLayer* source_layer = source ? FindLayer(*source) : nullptr;
  if (source && !source_layer) return Result::False;

  Ref<CLayer> layer = MakeRef<CLayer>();
  const Result result = Capture(*layer, source_layer ? PixelsOf(*source_layer) : BackBuffer(), scale);
  if (failed(result)) return result;
  layer->Texture()->SetName(layer_name);
  AddLayer(std::move(layer), layer_name, VisualKind::Picture, priority);
  return result;
}

Result RefreshCaptureLayer(CLayer& layer) { return Stretch(BackBuffer(), PixelsOf(layer), gfx::Filter::Linear); }

bool StartCrossFade(double time) {
  DrawVisuals(1);
  if (failed(CreateLayer(fade_layer_name, std::nullopt, 1, fade_priority))) return false;
  SetLayerCommands(
      *FindLayer(fade_layer_name),
      {MakeVisualCommand(VisualCommandKind::Alpha, 0, time), MakeVisualCommand(VisualCommandKind::Release, 0, 0)},
      QueueMode::Replace);
  return true;
}

void RunPeriodicCapture() {
  PeriodicCaptureState& capture = PeriodicCapture;
  if (capture.interval <= 0) return;
  CLayer* layer = FindLayer(capture.layer);
  if (!layer) {
    capture.interval = 0;
  } else if (capture.elapsed >= capture.interval) {
    capture.elapsed = std::fmod(capture.elapsed, capture.interval);
    RefreshCaptureLayer(*layer);
  }
}
