#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

/// How cells join the picture. Any number without a name here blends by alpha.
namespace sprite_blend {

constexpr uint32_t additive = 2;
constexpr uint32_t darken_by_source = 3;
constexpr uint32_t darken_by_destination = 4;

/// As a sprite's mode: each cell has that of its texture. As a pass: the cells of every texture with a lower mode.
constexpr uint32_t by_texture = 5;

}  // namespace sprite_blend

/// A rectangle of a texture, placed in one frame.
struct SpriteCell {
  uint16_t frame = 0;
  uint16_t texture = 0;
  math::Rect source;
  math::Point offset;      ///< Of the top left corner from the sprite's origin.
  math::Vector3 rotation;  ///< About the cell's centre, in radians.
  math::Vector3 scale{1, 1, 1};

  bool operator==(const SpriteCell&) const = default;
};

/// What a ".spr" file says, whatever its version.
struct SpriteFile {
  struct Texture {
    std::string file_name;  ///< As seen from the sprite file's folder.
    uint32_t blend_mode = 0;

    bool operator==(const Texture&) const = default;
  };

  struct Animation {
    std::string name;
    std::string text;

    bool operator==(const Animation&) const = default;
  };

  bool float_moves = false;  ///< Its animations move it through the world, and not across the screen.
  std::vector<Texture> textures;
  std::vector<std::vector<math::Point>> point_lists;  ///< The reference points of each frame.
  std::vector<SpriteCell> cells;
  std::vector<Animation> animations;

  bool operator==(const SpriteFile&) const = default;
};

/// Throws `platform::MalformedData`. Every cell of the result names one of its textures.
SpriteFile ReadSpriteFile(platform::ByteView bytes);
