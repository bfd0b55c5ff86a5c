// An animation is a row of stretches: an optional frame duration, an optional frame list, an optional movement. The
// sprite crosses a boundary whenever the time of a list has run out, and shows the list's frames in between.
//
// A callback may start another animation, so nothing read from the playback state is kept across one.

#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <optional>

#include "device/sound/cache/playback.h"
#include "device/sound/sound.h"
#include "device/sound/volume.h"
#include "device/sprite/sprite.h"

namespace {

constexpr int32_t no_frame = -1;

/// Calls a copy, since the callback may replace itself or destroy the sprite. Without one, the sprite goes on.
template <class Callback, class Argument>
bool Notify(Callback callback, ISprite& sprite, Argument argument) {
  return !callback || callback(sprite, argument);
}

constexpr bool IsEvent(uint16_t command) {
  return command == sprite_command::label || command == sprite_command::sound;
}

void PlayAtEffectLevel(DSSound& sound) {
  sound.SetVolume(LevelToAttenuation(velmo::sound::effect_level()));
  sound.Play();
}

}  // namespace

bool ISprite::Play(int animation, uint32_t new_flags, double start_time) {
  if (!data_ || animation < 0 || animation >= std::ssize(data_->animations)) return false;
  playback_ = {.animation = &data_->animations[animation]};
  currentFrame = no_frame;
  rate = 1;
  elapsed = 0;
  flags = new_flags;
  Advance(start_time, /*first_step=*/true);
  return true;
}

bool ISprite::Update(double seconds) { return Advance(seconds, /*first_step=*/false); }

bool ISprite::Advance(double seconds, bool first_step) {
  if (!data_) return false;
  drawn = false;
  if (!first_step && seconds == 0) return true;
  if (!playback_.animation || !(flags & sprite_flag::playing)) return true;

  const double step = rate * seconds;
  elapsed += step;
  playback_.listTime += step;
  playback_.frameTime += step;

  const bool at_boundary = first_step || playback_.listTime > playback_.listLength;
  if (at_boundary) {
    const Progress progress = CrossBoundaries(seconds, first_step);
    if (progress != Progress::Going) return progress == Progress::Finished;
  }
  if (step > 0 && !Notify(onAdvance, *this, step)) return false;
  return PlayDueFrames(at_boundary);
}

ISprite::Progress ISprite::CrossBoundaries(double seconds, bool first_step) {
  std::optional<double> time_at_rewind;
  do {
    if (!FinishList()) return Progress::Stopped;
    if (!playback_.animation) return Progress::Finished;
    if (seconds > 0) playback_.frameTime = playback_.listTime -= playback_.listLength;

    if (CommandAt(playback_.streamCursor) == sprite_command::end) {
      // A loop that takes no time would never use up the step, so it runs once for each update.
      if (time_at_rewind && !(playback_.listTime < *time_at_rewind)) break;
      time_at_rewind = playback_.listTime;
      if (const Progress progress = Rewind(); progress != Progress::Going) return progress;
    }
    BeginList();
  } while (!first_step && playback_.listTime > playback_.listLength);
  return Progress::Going;
}

/// Plays what is left of the list at once: its labels and its movement, but not its sounds.
bool ISprite::FinishList() {
  while (playback_.inList) {
    if (!PlayEvents(/*with_sounds=*/false)) return false;
    ShowNextFrame();
  }
  Move(playback_.moveDelta * static_cast<float>(playback_.moveFrames - playback_.movesDone));
  playback_.moveFrames = playback_.movesDone = 0;
  return true;
}

ISprite::Progress ISprite::Rewind() {
  const double left_over = playback_.listTime;
  if (!Notify(onEnd, *this, left_over)) return Progress::Stopped;

  playback_.streamCursor = 0;
  playback_.frameDuration = default_frame_duration;
  elapsed = playback_.listTime = playback_.frameTime = left_over;
  playback_.listLength = 0;
  if (playback_.animation && (flags & sprite_flag::looping)) return Progress::Going;

  flags &= ~sprite_flag::playing;
  return Progress::Finished;
}

void ISprite::BeginList() {
  size_t& cursor = playback_.streamCursor;
  if (CommandAt(cursor) == sprite_command::duration) {
    playback_.frameDuration = CommandAt(cursor + 1);
    cursor += 2;
  }

  playback_.inList = CommandAt(cursor) == sprite_command::list;
  const int frames = playback_.inList ? OpenFrameList() : 0;

  if (CommandAt(cursor) == sprite_command::move) {
    const math::Vector3 total = TakeMovement();
    const auto count = static_cast<float>(frames);
    playback_.moveDelta =
        frames > 0 ? math::Vector3{total.x / count, total.y / count, total.z / count} : math::Vector3{};
  }
  playback_.moveFrames = playback_.moveDelta == math::Vector3{} ? 0 : frames;
  playback_.movesDone = 0;
}

/// Answers the number of frames in the list.
int ISprite::OpenFrameList() {
  size_t& cursor = playback_.streamCursor;
  playback_.listCursor = ++cursor;
  int frames = 0;
  while (CommandAt(cursor) != sprite_command::end_of_list) {
    const bool event = IsEvent(CommandAt(cursor));
    cursor += event ? 2 : 1;
    frames += event ? 0 : 1;
  }
  ++cursor;
  playback_.listLength = frames * playback_.frameDuration * seconds_per_millisecond;
  return frames;
}

math::Vector3 ISprite::TakeMovement() {
  size_t& cursor = ++playback_.streamCursor;
  const auto whole = [&] { return static_cast<float>(static_cast<int16_t>(CommandAt(cursor++))); };
  const auto real = [&] { return std::bit_cast<float>(std::array{CommandAt(cursor++), CommandAt(cursor++)}); };
  return data_->floatMoves ? math::Vector3{real(), real(), real()} : math::Vector3{whole(), whole(), 0};
}

bool ISprite::PlayDueFrames(bool due_at_once) {
  const auto frame_length = [this] { return playback_.frameDuration * seconds_per_millisecond; };
  for (; playback_.inList && (due_at_once || playback_.frameTime > frame_length()); due_at_once = false) {
    if (!PlayEvents(/*with_sounds=*/true)) return false;
    if (!due_at_once) playback_.frameTime -= frame_length();
    ShowNextFrame();
  }
  return true;
}

/// Handles the labels and sounds in front of the next frame. False when the sprite is gone.
bool ISprite::PlayEvents(bool with_sounds) {
  while (playback_.inList && IsEvent(CommandAt(playback_.listCursor))) {
    const uint16_t event = CommandAt(playback_.listCursor++);
    const uint16_t index = CommandAt(playback_.listCursor++);
    if (event == sprite_command::label && !CallLabel(index)) return false;
    if (event == sprite_command::sound && with_sounds) PlayAtEffectLevel(*data_->sounds[index]);
  }
  return true;
}

bool ISprite::CallLabel(int label) {
  if (Notify(onLabel, *this, label)) return true;
  delete this;
  return false;
}

void ISprite::ShowNextFrame() {
  if (!playback_.inList) return;
  if (CommandAt(playback_.listCursor) != sprite_command::end_of_list) {
    currentFrame = CommandAt(playback_.listCursor++);
    if (playback_.movesDone < playback_.moveFrames) {
      Move(playback_.moveDelta);
      ++playback_.movesDone;
    }
  }
  playback_.inList = CommandAt(playback_.listCursor) != sprite_command::end_of_list;
}

void ISprite::Move(math::Vector3 distance) {
  if (data_->floatMoves) {
    worldOffset += distance;
  } else {
    position.x += std::trunc(flags & sprite_flag::mirror_x ? -distance.x : distance.x);
    position.y += std::trunc(flags & sprite_flag::mirror_y ? -distance.y : distance.y);
  }
}
