#pragma once

#include <memory>
#include <string>

#include "device/sprite/sprite.h"
#include "field/object/scene_object.h"

namespace tessar {

/// Radians brought into [0, 2 pi); 0 for an angle that is not finite.
float NormalizeAngle(float angle);

/// Near an axis or a diagonal, holds the view angle a degree to the side that it came from, so that the picture does
/// not flicker while the camera turns about the boundary. Radians.
float SnapViewAngle(float previous, float target);

/// Which picture of a directional animation shows, and whether it is mirrored.
struct ViewVariant {
  int number = 0;
  bool mirrored = false;
};
/// For the direction scheme `dir_mode` at a view angle of `degrees`, 0 up to 360.
ViewVariant ChooseVariant(int32_t dir_mode, float degrees);

/// An animation name for `variant`: a trailing "%d" becomes its number; any other text stays as it is.
std::string FormatVariantName(std::string_view pattern, int variant);

/// A sprite standing in the field. With a pattern such as "RUN_%d" it plays the picture that fits the side from which
/// the camera sees it, mirrored where its direction scheme says so.
class CSpriteObj final : public CObject {
 public:
  /// The group whose draws it answers.
  static constexpr int draw_group = 1;

  CSpriteObj() : CObject(Sprite) {}

  const char* ClassName() const override { return "tessar::CSpriteObj"; }

  void Unload() override { sprite.reset(); }
  /// Loads "sprite\<name>.spr".
  bool Load(std::string_view name) override;
  void ResetAnime() override { animeName.clear(); }
  /// `start_time` seconds in.
  void SetAnime(std::string_view name, bool loop, double start_time) override;
  double GetAnimeTime(std::string_view name) const override;
  /// A negative step only places the sprite and chooses its picture, which then starts -dt seconds in.
  void Update(double dt) override;
  void DrawPass(int sub_pass, int group) override;

  std::shared_ptr<ISprite> sprite;
  float viewAngle = 0;       ///< Between the object's yaw and the camera's, as last chosen; radians.
  std::string animeName;     ///< The picture playing now.
  std::string animePattern;  ///< As `SetAnime` gave it.

 private:
  void ChooseAnimation(std::string_view name, size_t suffix, double start);
  void Place(bool mirrored, double step);
};

}  // namespace tessar
