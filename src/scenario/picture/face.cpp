/*
 * Loads a face picture for the current window slot and ties it to that window's fade. `ShowFace`
 * stores the plane in the slot and places it at rest; from then on the plane's update callback
 * sets its alpha and position from the fade of its own slot.
 */
#include "scenario/picture/face.h"

#include <utility>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/graphics/resources/image_file_cache.h"
#include "device/graphics/resources/plane.h"
#include "platform/gfx/scoped.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_window.h"
#include "scenario/message/slot.h"

namespace {

/// Null on failure. A face on the right is mirrored, so that it too looks at the text.
Ref<D3DPlane> LoadFace(std::string_view name, bool on_right) {
  const gfx::Scoped cache(ImageFileCacheEnabled, AdvCacheStand != 0);
  Ref<D3DPlane> face = MakeRef<D3DPlane>();
  const std::string path = GetResourcePath(ResourceKey::Picture, fmt::sprintf("face\\%s", name));
  if (failed(face->LoadTexture(path, {}, on_right))) return nullptr;

  face->scale.x = face->scale.y = static_cast<float>(ScreenScale);
  face->filter = ScreenScale == 1 ? gfx::Filter::Point : gfx::Filter::Linear;
  // The pivot is the bottom corner at the screen's edge: (0, height) on the left, (width, height)
  // on the right. At rest the position is thus on the edge itself, and scaling grows the face
  // inwards and upwards.
  face->pivot = {on_right ? static_cast<float>(face->image_size.width) : 0,
                 static_cast<float>(face->image_size.height)};
  return face;
}

/// Stands it on the current slot's baseline, with the part `hidden` of its width beyond the edge of the screen.
void PlaceFace(D3DPlane& face, double hidden) {
  const WindowSlot& slot = CurrentSlot();
  // A width of 200, a quarter hidden, at a screen scale of 2 gives 100 pixels.
  const double offset = face.image_size.width * hidden * ScreenScale;
  const double x = slot.face_on_right ? VirtualScreenRect.right + offset : VirtualScreenRect.left - offset;
  face.position = {static_cast<float>(x), static_cast<float>(slot.points.anchor.y), 0};
  face.flags |= D3DPlane::placement_changed;
}

}  // namespace

void ShowFace(std::string_view name) {
  WindowSlot& slot = CurrentSlot();
  slot.face = nullptr;
  if (name.empty() || name.starts_with('*')) return;
  slot.face = LoadFace(name, SystemFlags.face_on_right);
  if (!slot.face) return;

  // The side is fixed for this face and must be set before `PlaceFace` reads it. A later change of
  // the flag does not move a face on show.
  slot.face_on_right = SystemFlags.face_on_right;
  PlaceFace(*slot.face, 0);
  slot.face->update_callback = [index = CurrentSlotIndex()](D3DPlane& face, double) {
    // Another slot may be current when the update runs. The fade functions and `PlaceFace` work on
    // the current slot, so the face's own is selected meanwhile.
    const ScopedSlot own_slot(index);
    face.SetAlpha(WindowFadeLevel());
    PlaceFace(face, WindowFadeFraction());
    return true;
  };
  GetMessageWindow().SetFace(name);
}
