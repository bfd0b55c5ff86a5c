/*
 * Turns the pixels of the back buffer, or of another layer's texture, into a layer by a device
 * copy between textures. A new capture goes through `MakeCaptureLayer`, which clears the name,
 * finds the source, has `Capture` fill a fresh layer and then adds that to the scene. A cross-fade
 * takes the same path after drawing the scene, but tries to use one shared texture again. A
 * refresh only overwrites the pixels of an existing layer; the periodic capture does this by name
 * once its interval has passed.
 */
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

// Rounds the midpoint to a whole pixel, halves upwards: 0 and 5 give trunc(3.0) = 3, 0 and 640
// give trunc(320.5) = 320.
float Middle(int32_t from, int32_t to) { return static_cast<float>(std::trunc((from + to) * 0.5 + 0.5)); }

/// The texture of the last cross-fade. The next one copies the screen into it again once no visual shows it any
/// more, which takes a fraction of the time that a new texture of the screen's size takes to make. Never destroyed, as
/// the visuals are not, since a texture released at exit may find `ResourceLock` gone already.
Ref<D3DTexture>& fade_texture = *new Ref<D3DTexture>;

/// `fade_texture`, when it is free and the copy of `source` at `size` covers every texel of it.
Ref<D3DTexture> FreeFadeTexture(const gfx::Texture& source, math::Size size) {
  const D3DTexture* texture = fade_texture.get();
  // A count of 1 means that `fade_texture` itself holds the only reference. A layer still fading
  // with it adds another, and overwriting the texture then would change that picture.
  if (!texture || texture->RefCount() != 1 || !texture->Texture()) return nullptr;
  if (texture->TextureSize() != size || texture->ImageSize() != size || size != source.size()) return nullptr;
  return texture->Format() == source.format() ? fade_texture : nullptr;
}

Result Capture(CLayer& layer, const gfx::TexturePtr& source, float scale, bool into_fade_texture) {
  if (!source) return Result::Fail;
  const auto scaled = [scale](int32_t length) { return math::truncate(static_cast<float>(length) * scale); };
  const math::Size size{scaled(source->size().width), scaled(source->size().height)};
  // Only a copy at scale 1 can find the old texture free, as the size has to equal that of the
  // source.
  Ref<D3DTexture> free_texture = into_fade_texture ? FreeFadeTexture(*source, size) : nullptr;
  const Result created = free_texture ? layer.ReuseTexture(std::move(free_texture)) : layer.CreateTexture(size);
  if (failed(created)) return created;
  // Keeps a reference to a newly made texture too, so that the next cross-fade can try it.
  if (into_fade_texture) fade_texture = layer.Texture();

  layer.pivot = {static_cast<float>(size.width) / 2, static_cast<float>(size.height) / 2};
  layer.captured = true;
  const math::Rect& screen = VirtualScreenRect;
  layer.MoveTo({Middle(screen.left, screen.right), Middle(screen.top, screen.bottom)});
  return Stretch(source, PixelsOf(layer), scale == 1 ? gfx::Filter::Point : gfx::Filter::Linear);
}

Result MakeCaptureLayer(std::optional<std::string_view> name, std::optional<std::string_view> source, float scale,
                        int32_t priority, bool into_fade_texture) {
  const std::string layer_name(name.value_or(background_layer_name));
  // Gets the optional itself and not `layer_name`: no name stands for all visuals here, whereas
  // "BG" would be one name. From here on the old visuals are gone, even if the capture fails.
  ReleaseVisual(name);
  const CLayer* source_layer = source ? FindLayer(*source) : nullptr;
  if (source && !source_layer) return Result::False;

  Ref<CLayer> layer = MakeRef<CLayer>();
  const Result result =
      Capture(*layer, source_layer ? PixelsOf(*source_layer) : BackBuffer(), scale, into_fade_texture);
  if (failed(result)) return result;
  layer->Texture()->SetName(layer_name);
  AddLayer(std::move(layer), layer_name, VisualKind::Picture, priority);
  return result;
}

}  // namespace

Result CreateLayer(std::optional<std::string_view> name, std::optional<std::string_view> source, float scale,
                   int32_t priority) {
  return MakeCaptureLayer(name, source, scale, priority, false);
}

Result RefreshCaptureLayer(CLayer& layer) { return Stretch(BackBuffer(), PixelsOf(layer), gfx::Filter::Linear); }

bool StartCrossFade(double time) {
  DrawVisuals(1);
  // The capture reads the back buffer, so the scene has to be drawn first. No source is named, so
  // a result that has not failed means that the layer was added and the lookup below finds it.
  if (failed(MakeCaptureLayer(fade_layer_name, std::nullopt, 1, fade_priority, true))) return false;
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
    // The layer has gone, so the capture switches itself off and later calls return at once.
    capture.interval = 0;
  } else if (capture.elapsed >= capture.interval) {
    // Keeps the remainder, so the rhythm holds after a slow frame: with an interval of 0.5, an
    // elapsed 1.3 becomes 0.3, and one copy is taken instead of two.
    capture.elapsed = std::fmod(capture.elapsed, capture.interval);
    RefreshCaptureLayer(*layer);
  }
}
