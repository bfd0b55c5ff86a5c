/*
 * Plays a sound by name, at once or after a delay. An immediate call and a due CSoundEffect both
 * pass MayStart, then PlayAtEffectVolume works out the loudness and starts the file. The delayed
 * one reads the volumes when it fires, not when it was requested.
 */
#include "effect/sound/play_se.h"

#include <algorithm>
#include <string>

#include "device/sound/cache/playback.h"
#include "device/sound/direct_sound.h"
#include "device/sound/volume.h"
#include "effect/list/effect_list.h"
#include "effect/sound/repeat_guard.h"

namespace {

platform::Result PlayAtEffectVolume(std::string_view name, int percent) {
  // In 64 bits the product cannot overflow: 50 percent at a volume of 80 is a share of 40, and an
  // effect level of 50 becomes 20.
  const int64_t share = int64_t{percent} * currentEffectVolume / 100;
  const auto level = static_cast<int>(std::clamp<int64_t>(velmo::sound::effect_level() * share / 100, 0, full_level));
  return PlaySoundFile(GetResourcePath(ResourceKey::Sound, name), LevelToAttenuation(level));
}

// The guard is asked first, so even a muted name is blocked for a while.
bool MayStart(std::string_view name) { return CheckSeRepeatGuard(name) && velmo::sound::effect_level() != 0; }

class CSoundEffect final : public CEffect {
 public:
  CSoundEffect(std::string_view name, int percent, double delay) : name_(name), percent_(percent) { time = -delay; }

  bool Update(double) override {
    if (MayStart(name_)) PlayAtEffectVolume(name_, percent_);
    return false;
  }

 private:
  std::string name_;
  int percent_;
};

}  // namespace

platform::Result PlaySe(std::string_view name, int percent, double delay) {
  if (delay > 0) {
    SpawnEffect<CSoundEffect>(name, percent, delay);
    return platform::Result::False;
  }
  return MayStart(name) && currentEffectVolume != 0 ? PlayAtEffectVolume(name, percent) : platform::Result::False;
}
