#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/math/rect.h"
#include "platform/result.h"

/// A picture cut into square icons, which are numbered row by row. One with a texture has at least one column.
struct D3DFont_UserIcon {
  /// Needs a texture. Leaves the filters set: point when the icon keeps its size, and linear otherwise.
  platform::Result Draw(const math::RectF& destination, uint32_t index, uint32_t colour) const;

  Ref<D3DTexture> texture;
  int columns = 16;
  int rows = 16;
  int size = 16;
};

// For `D3DFont`, which holds `FontLock` while it changes sheets. Others use user_icon.h.

/// Null when the image does not load or holds no whole column.
std::shared_ptr<const D3DFont_UserIcon> LoadIconSheet(std::string_view path, int icon_size);

/// The shared sheet of that size without a texture.
std::shared_ptr<const D3DFont_UserIcon> BlankIconSheet(int icon_size);

const D3DFont_UserIcon& GlobalIconSheet();

/// The global sheet and the blank ones.
void ReleaseSharedIconSheets();
