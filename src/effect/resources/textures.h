#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/gfx/format.h"

// Effects name their textures as "ball_03", for bmp\effect\ball_03.png, or by a full path. A texture that cannot be
// loaded, or has no name, is null, and its particles are drawn without one.

/// Shared with every user of the same file, in whatever format a texture of it is loaded already; it goes with its last
/// user. Cheap enough for every particle: the path of each name is kept until `ForgetEffectTextures`, and a file that
/// is missing or does not load is looked for again at each call, but loaded again and logged only once it has changed.
/// Case is ignored. The setting `FieldReduce` shrinks it.
Ref<D3DTexture> LoadEffectTexture(std::string_view name);

/// In the format that suits the back buffer, and shrunk by the setting `CharReduce`. It looks for the file every time.
Ref<D3DTexture> LoadEffectTextureFormatted(std::string_view name);

void ForgetEffectTextures();

/// The format in which a picture goes best with the back buffer. `Unknown` when it cannot be read.
gfx::Format GetImageFormatForDevice(std::string_view path);

/// Loads an effect's textures as it is made, in the format that suits the back buffer (shared only with a texture of
/// the file in that format), and holds them:
///
///     EffectTextureList textures_{"wind_00", "wind_03"};
class EffectTextureList {
 public:
  EffectTextureList() = default;
  EffectTextureList(std::initializer_list<std::string_view> names);

  void Add(std::string_view name);
  void Clear() { textures_.clear(); }

 private:
  std::vector<Ref<D3DTexture>> textures_;
};
