#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text/sjis.h"

namespace velmo {

/// A record of "btImage": a picture within a texture, measured in texels.
struct bt_image_t {
  int32_t image_id;
  float origin_x;  ///< Where the picture's corner is drawn. NaN centres it.
  float origin_y;
  float left;
  float top;
  float right;
  float bottom;
  float advance;  ///< To the next picture in a row of digits. NaN: the width.
  int32_t glyph;  ///< The icon that stands for the picture within a text.
  std::array<char, 64> texture;

  /// A name for `ResourceKey::Picture`.
  std::string_view texture_name() const { return sjis::from_field(texture); }
};
static_assert(sizeof(bt_image_t) == 100);

std::span<const bt_image_t> load_bt_image();
void unload_bt_image();

namespace battle {

/// Null for an unknown id. The record lasts until a battle ends.
const bt_image_t* find_image_info(int32_t image_id);

}  // namespace battle
}  // namespace velmo
