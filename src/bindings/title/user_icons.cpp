// The sheet of icons that texts show inline.

#include <string>

#include "base/files/resource_path.h"
#include "bindings/families.h"
#include "bindings/values/records.h"
#include "device/font/user_icon.h"
#include "platform/files/game_path.h"

namespace bindings {
namespace {

/// A relative name lies in the picture folder, as a PNG or else a JPEG.
std::string IconSheetPath(std::string_view path) {
  return platform::is_absolute(path) ? std::string(path) : GetResourcePath(ResourceKey::Picture, path);
}

BOOL LoadUserIcon(std::string_view path, int32_t columns, int32_t rows, int32_t icon_size) {
  if (path.empty()) {
    ReleaseUserIconSheet();
    return {0};
  }
  return {LoadUserIconSheet(IconSheetPath(path), columns, rows, icon_size) ? 1 : 0};
}

USERICONINF UserIconInfo() {
  const ::UserIconInfo sheet = GetUserIconSheet();
  return {.div_x = sheet.columns, .div_y = sheet.rows, .size = sheet.size};
}

}  // namespace

void BindUserIcons(Module& module) {
  module.Function("_LoadUserIcon", LoadUserIcon);
  module.Function("_ReleaseUserIcon", ReleaseUserIconSheet);
  module.Function("_GetUserIconPath", [] { return GetUserIconSheet().file_name.value_or(""); });
  module.Function("_GetUserIconInfo", UserIconInfo);
}

}  // namespace bindings
