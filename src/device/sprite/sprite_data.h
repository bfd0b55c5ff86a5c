#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/object/ref.h"
#include "device/sprite/sprite_animation.h"
#include "device/sprite/sprite_file.h"

class D3DTexture;
class DSSound;

/// A sprite file with its textures and sounds loaded and its animations compiled. It does not change once loaded, and
/// all sprites of the file share it. Main thread only.
class SpriteData final : public RefCounted {
 public:
  /// Null when the file or one of its textures cannot be read. Missing sounds are left out.
  static Ref<SpriteData> Load(std::string_view path, int mip_levels);

  /// The loaded data of that path, or null.
  static Ref<SpriteData> Find(std::string_view path);

  /// For `Load`.
  explicit SpriteData(std::string_view path);

  /// An index into `animations`, or -1. Case does not matter, and the first of a name wins.
  int FindAnimation(std::string_view name) const;

  std::string filePath;
  bool floatMoves = false;
  std::vector<Ref<D3DTexture>> textures;
  std::vector<uint32_t> blendModes;  ///< One for each texture.
  std::vector<Ref<DSSound>> sounds;
  std::vector<std::vector<math::Point>> pointLists;  ///< By frame number.
  std::vector<SpriteCell> cells;
  std::vector<SpriteAnimation> animations;

 private:
  ~SpriteData() override;

  bool LoadTextures(const SpriteFile& file, int mip_levels);
  void CompileAnimations(const SpriteFile& file);
  std::optional<uint16_t> AddSound(std::string_view name);

  std::unordered_map<std::string, int> name_index_;
};
