#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/result.h"
#include "scenario/picture/scene_visuals.h"

// Each of these first removes the visuals of its name, and adds nothing when it fails. A layer without a name is "BG".

/// A source that begins with this names a layer or a sprite to copy.
inline constexpr char visual_copy_mark = '#';

/// `size` is in units of the virtual screen.
platform::Result CreateColorLayer(std::optional<std::string_view> name, uint32_t colour, int32_t priority,
                                  math::Size size);

struct PictureSource {
  std::string text;  ///< A name in the picture folder, or "#LAYER".
  int32_t priority = 0;
  math::Vector2 repeat{1, 1};
};

/// It lies at the top left of the virtual screen. A stand picture is not sized by the screen scale.
platform::Result CreatePictureLayer(const PictureSource& source, VisualKind kind, std::optional<std::string_view> name);

/// `source` is a name in the sprite folder, or "#SPRITE". Null on failure.
CSprite* CreateSprite(std::string_view name, std::string_view source);

/// For the makers of layers: appends it to the scene.
void AddLayer(Ref<CLayer> layer, std::string_view name, VisualKind kind, int32_t priority);
