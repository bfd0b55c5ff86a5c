/*
 * Makes layers and sprites from a plain colour, a picture file or an existing visual, and appends
 * them to `SceneVisuals`. Each maker releases the visuals of its name, builds the new one on its
 * own and adds it only on success, so a failure leaves nothing under that name. The scene owns
 * what is added. The order of adding is not the final order of drawing, since `DrawVisuals` sorts
 * the visuals first.
 */
#include "scenario/picture/create_visuals.h"

#include <memory>
#include <utility>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "device/graphics/screen_quad.h"

using math::Vector2;
using platform::Result;

namespace {

constexpr float layer_depth = 0.1f;
constexpr int32_t sprite_priority = 110;

Vector2 ToVector(int32_t x, int32_t y) { return {static_cast<float>(x), static_cast<float>(y)}; }

/// `extent` is the texture coordinates of the bottom right corner.
Result CreateQuad(CLayer& layer, Vector2 size, Vector2 extent) {
  const ScreenQuad quad = MakeScreenQuad({0, 0, size.x, size.y}, {0, 0, extent.x, extent.y}, layer.colour, layer_depth);
  return layer.CreateVB(gfx::Primitive::TriangleStrip, quad);
}

Result LoadPicture(CLayer& layer, const PictureSource& source, VisualKind kind) {
  const Result loaded = layer.LoadTexture(GetResourcePath(ResourceKey::Picture, source.text));
  if (failed(loaded)) return loaded;

  const auto [width, height] = layer.image_size;
  layer.pivot = ToVector(width, height) * 0.5f;
  // Integer halves put the point on a whole pixel, while the pivot may be fractional: a width of
  // 101 gives a pivot of 50.5 and a point 50 from the left.
  layer.MoveTo(ToVector(VirtualScreenRect.left + width / 2, VirtualScreenRect.top + height / 2));
  layer.repeat = source.repeat;

  // A repeated picture is one quad whose texture coordinates run past 1: a width of 100 repeated
  // twice spans 200 texels. This relies on the wrap addressing that the drawing of visuals sets.
  const Vector2 texels{static_cast<float>(width) * source.repeat.x, static_cast<float>(height) * source.repeat.y};
  const math::RectF extent = layer.Texture()->ToTextureCoordinates({0, 0, texels.x, texels.y});
  const float scale = kind == VisualKind::Stand ? 1 : static_cast<float>(ScreenScale);
  return CreateQuad(layer, texels * scale, {extent.right, extent.bottom});
}

// Takes over the look of the source, but not its command queue: a queued animation does not
// continue in the copy, whereas a shake or scroll does. `source` is null when the lookup found no
// layer.
Result CopyLayer(CLayer& copy, CLayer* source) {
  if (!source) return Result::Fail;
  copy.SetTexture(source->Texture());
  copy.image_size = source->Texture() ? source->Texture()->ImageSize() : source->image_size;
  copy.pivot = source->pivot;
  copy.MoveTo(source->Point());
  copy.scale = source->scale;
  copy.rotation = source->rotation;
  copy.colour = source->colour;
  copy.filter = source->filter;
  copy.source_blend = source->source_blend;
  copy.destination_blend = source->destination_blend;
  copy.repeat = source->repeat;
  // Has to follow `MoveTo`, which sets the base of the shake to the point given. The source may be
  // thrown off its base at this moment, and its own base is the right one to return to.
  copy.shake = source->shake;
  copy.scroll = source->scroll;
  copy.base_scale = source->base_scale;
  copy.flags |= D3DPlane::colour_changed;
  // Uses the vertices as they are now, including texture coordinates that a scroll has already
  // shifted.
  return copy.CreateVB(gfx::Primitive::TriangleStrip, std::span<const TVertex2>(source->GetVertexData()));
}

bool LoadOrCopy(CSprite& sprite, std::string_view source) {
  if (!source.starts_with(visual_copy_mark)) return sprite.Load(source);
  const CSprite* original = FindSprite(source.substr(1));
  if (!original) return false;
  // Assigns only the `ISprite` part; what `CSprite` adds to it stays as it was. The copy then gets
  // a serial of its own in place of the original's.
  static_cast<ISprite&>(sprite) = *original;
  sprite.serial = ISprite::NextSerial();
  return true;
}

}  // namespace

void AddLayer(Ref<CLayer> layer, std::string_view name, VisualKind kind, int32_t priority) {
  layer->SetName(name);
  SceneVisuals.push_back({.kind = kind, .priority = priority, .name = std::string(name), .layer = std::move(layer)});
}

Result CreateColorLayer(std::optional<std::string_view> name, uint32_t colour, int32_t priority, math::Size size) {
  const std::string layer_name(name.value_or(background_layer_name));
  ReleaseVisual(layer_name);
  Ref<CLayer> layer = MakeRef<CLayer>();
  layer->colour = colour;
  layer->MoveTo(ToVector(VirtualScreenRect.left, VirtualScreenRect.top));
  // 320 units at a screen scale of 2 make 640 pixels.
  const Vector2 pixels = ToVector(size.width, size.height) * static_cast<float>(ScreenScale);
  const Result result = CreateQuad(*layer, pixels, {1, 1});
  if (succeeded(result)) AddLayer(std::move(layer), layer_name, VisualKind::Picture, priority);
  return result;
}

Result CreatePictureLayer(const PictureSource& source, VisualKind kind, std::optional<std::string_view> name) {
  const std::string layer_name(name.value_or(background_layer_name));
  // Comes before the source is looked up, so a layer to be copied must have a name other than the
  // new one.
  ReleaseVisual(layer_name);
  Ref<CLayer> layer = MakeRef<CLayer>();
  const Result result = source.text.starts_with(visual_copy_mark) ? CopyLayer(*layer, FindLayer(source.text.substr(1)))
                                                                  : LoadPicture(*layer, source, kind);
  if (succeeded(result)) AddLayer(std::move(layer), layer_name, kind, source.priority);
  return result;
}

CSprite* CreateSprite(std::string_view name, std::string_view source) {
  auto sprite = std::make_unique<CSprite>();
  sprite->name = name;
  ReleaseVisual(name);
  if (!LoadOrCopy(*sprite, source)) return nullptr;
  // Set after loading, so that a copy gets these values too, whatever its original had.
  sprite->scale.x = sprite->scale.y = static_cast<float>(ScreenScale);
  sprite->cameraOffset = 1;
  sprite->filter = ScreenScale == 1 ? gfx::Filter::Point : gfx::Filter::Linear;
  // The initialisers run in the order written, so the name is read before the sprite is moved
  // away.
  SceneVisuals.push_back(
      {.kind = VisualKind::Sprite, .priority = sprite_priority, .name = sprite->name, .sprite = std::move(sprite)});
  // Only lent to the caller: the scene owns the sprite, and the pointer ends with its visual.
  return SceneVisuals.back().sprite.get();
}
