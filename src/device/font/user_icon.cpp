/*
 * Loads sheets of square icons and draws single icons from them. One global sheet is replaced,
 * queried and released through functions that take FontLock, while blank sheets are made on demand
 * and shared by icon size. Drawing works out the icon's place from its index and leaves the rest
 * to the texture.
 */
#include "device/font/user_icon.h"

#include <map>

#include "device/font/font_lock.h"
#include "device/font/icon_sheet.h"
#include "device/graphics/application.h"
#include "platform/gfx/scoped.h"

namespace {

D3DFont_UserIcon global_sheet;
std::map<int, std::shared_ptr<const D3DFont_UserIcon>> blank_sheets;

}  // namespace

platform::Result D3DFont_UserIcon::Draw(const math::RectF& destination, uint32_t index, uint32_t colour) const {
  D3D_State().samplers[0].set_filter(size == destination.width() ? gfx::Filter::Point : gfx::Filter::Linear);

  // With 16 columns of size 16, index 18 is column 2 of row 1, so its corner is at 32, 16.
  const float left = static_cast<float>(index % columns) * size;
  const float top = static_cast<float>(index / columns) * size;
  return texture->DrawQuad(destination, math::RectF{left, top, left + size, top + size}, colour);
}

std::shared_ptr<const D3DFont_UserIcon> LoadIconSheet(std::string_view path, int icon_size) {
  if (icon_size < 1) return nullptr;
  const Ref<D3DTexture> texture = D3D_LoadTexture(path);
  const math::Size image = texture ? texture->ImageSize() : math::Size{};
  // A failed load counts as a width of 0 and ends here too. An image of 100 by 40 with icons of 16
  // gives 6 columns and 2 rows, and the remainder is not used.
  if (image.width < icon_size) return nullptr;
  return std::make_shared<D3DFont_UserIcon>(
      D3DFont_UserIcon{texture, image.width / icon_size, image.height / icon_size, icon_size});
}

std::shared_ptr<const D3DFont_UserIcon> BlankIconSheet(int icon_size) {
  // The lookup inserts a null pointer for a new size, which the next line fills.
  auto& sheet = blank_sheets[icon_size];
  if (!sheet) sheet = std::make_shared<D3DFont_UserIcon>(D3DFont_UserIcon{.size = icon_size});
  return sheet;
}

const D3DFont_UserIcon& GlobalIconSheet() { return global_sheet; }

void ReleaseSharedIconSheets() {
  ReleaseUserIconSheet();
  // The lock taken inside ReleaseUserIconSheet is released by now, so the map relies on the caller
  // holding FontLock.
  blank_sheets.clear();
}

bool LoadUserIconSheet(std::string_view path, int columns, int rows, int icon_size) {
  const velmo::scoped_lock_t lock(FontLock());
  const bool usable = columns >= 1 && icon_size >= 1;
  // The old sheet goes in either case. After a failed load the new numbers stay without a texture,
  // while unusable numbers bring back the defaults of 16.
  global_sheet = usable ? D3DFont_UserIcon{D3D_LoadTexture(path), columns, rows, icon_size} : D3DFont_UserIcon{};
  return static_cast<bool>(global_sheet.texture);
}

void ReleaseUserIconSheet() {
  const velmo::scoped_lock_t lock(FontLock());
  global_sheet = {};
}

UserIconInfo GetUserIconSheet() {
  const velmo::scoped_lock_t lock(FontLock());
  UserIconInfo info{.columns = global_sheet.columns, .rows = global_sheet.rows, .size = global_sheet.size};
  if (global_sheet.texture) info.file_name = global_sheet.texture->FileName();
  return info;
}

platform::Result DrawUserIcon(const math::Rect& destination, uint32_t index, uint32_t colour) {
  // Draw uses the texture without a test, so a missing one has to be caught here.
  if (!global_sheet.texture) return platform::Result::False;
  const gfx::Scoped sampler(D3D_State().samplers[0]);
  return global_sheet.Draw(math::RectF::from(destination), index, colour);
}
