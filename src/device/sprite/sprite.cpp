/*
 * Loads sprite data, looks up its animations and walks the sprite list for each step and draw. A
 * load first asks for data already in memory and reads the file only on a miss, so `mip_levels`
 * has no effect on a hit. Name lookups go through the shared data and answer -1 while there is
 * none.
 */
#include "device/sprite/sprite.h"

#include <iterator>
#include <utility>

#include "base/files/resource_path.h"
#include "platform/image/argb.h"

std::unique_ptr<ISprite> ISprite::Create(std::string_view name, int mip_levels) {
  auto sprite = std::make_unique<ISprite>();
  return sprite->Load(name, mip_levels) ? std::move(sprite) : nullptr;
}

bool ISprite::Load(std::string_view name, int mip_levels) {
  const std::string path = GetResourcePath(ResourceKey::Sprite, name);
  Ref<SpriteData> data = SpriteData::Find(path);
  if (!data) data = SpriteData::Load(path, mip_levels);
  if (!data) return false;

  // The playback points into the old data's animations, so it is cleared before that data can be
  // released. Loading the same file again keeps it.
  if (data != data_) playback_ = {};
  data_ = std::move(data);
  scale = {1, 1};
  cameraOffset = 1;
  colour = argb::white;
  filter = gfx::Filter::Point;
  paused = false;
  return true;
}

int ISprite::FindAnimation(std::string_view name) const { return data_ ? data_->FindAnimation(name) : -1; }

bool ISprite::SetAnimation(std::string_view name, uint32_t new_flags, double start_time) {
  return Play(FindAnimation(name), new_flags, start_time);
}

std::string_view ISprite::GetAnimationName() const {
  return playback_.animation ? playback_.animation->name : std::string_view();
}

double ISprite::GetAnimationLength(std::optional<std::string_view> name) const {
  const int index = FindAnimation(name.value_or(GetAnimationName()));
  // An index of 0 or more implies that `data_` is set.
  return index < 0 ? 0 : data_->animations[index].duration * seconds_per_millisecond;
}

std::span<const math::Point> ISprite::GetReferencePoints() const {
  if (!data_ || currentFrame < 0 || currentFrame >= std::ssize(data_->pointLists)) return {};
  return data_->pointLists[currentFrame];
}

void ISprite::UpdateAll(double seconds) {
  SpriteList::ForEach([seconds](ISprite& sprite) {
    // A step of 0 advances nothing; it clears the drawn mark, on paused sprites too, so that
    // `DrawAll` can draw again.
    if (seconds == 0) {
      sprite.drawn = false;
    } else if (!sprite.paused) {
      sprite.Update(seconds);
    }
  });
}

void ISprite::DrawAll() {
  SpriteList::ForEach([](ISprite& sprite) {
    if (!sprite.paused && sprite.data_ && (sprite.flags & sprite_flag::auto_draw) && !sprite.drawn) sprite.Draw();
  });
}

uint32_t ISprite::NextSerial() {
  static uint32_t next = 0;
  return next++;
}
