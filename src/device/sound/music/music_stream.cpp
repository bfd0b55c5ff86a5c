/*
 * Plays a WAVE file through a sound buffer and keeps the buffer supplied when the piece does not
 * fit. Open loads the start of the file into the sound, and the constructor starts a worker. Its
 * ticks check that the sound still lives and have the ring refilled through Fill.
 */
#include "device/sound/music/music_stream.h"

#include <algorithm>
#include <utility>

#include "device/sound/direct_sound.h"
#include "device/sound/sound_file.h"
#include "platform/text/sjis.h"

namespace {

constexpr size_t ring_size = 0x40000;
constexpr size_t min_refill = 0x8000;
constexpr double poll_seconds = 0.1;

std::string LoopPartName(std::string_view intro_name) {
  std::string name(intro_name);
  const size_t dot = sjis::find_last_of(name, ".");
  if (dot != name.npos && dot > 0) ++name[dot - 1];
  return name;
}

size_t FrameSize(DSSound& sound) { return sound.GetBuffer().format().block_align; }

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(std::string_view file_name, MusicMode mode) {
  const size_t total = GetSoundFileSize(file_name);
  if (total == 0) return nullptr;
  // An intro gets a whole ring even if it is shorter, because the loop part follows it there.
  Ref<DSSound> sound = LoadSound(file_name, mode == MusicMode::IntroAndLoop ? ring_size : std::min(total, ring_size));
  auto file = sound ? MusicFile::Open(file_name, FrameSize(*sound)) : std::nullopt;
  return file ? std::make_unique<MusicStream>(std::move(sound), std::move(*file), file_name, mode) : nullptr;
}

// The order of the members matters: looping_ reads the size before file is moved from, and
// read_position_ reads it from file_ afterwards. A long piece played once still loops its buffer,
// as a ring.
MusicStream::MusicStream(Ref<DSSound> sound, MusicFile file, std::string_view file_name, MusicMode mode)
    : sound_(std::move(sound)),
      mode_(mode),
      name_(mode == MusicMode::IntroAndLoop ? LoopPartName(file_name) : std::string(file_name)),
      looping_(mode != MusicMode::Once || file.Size() > ring_size),
      file_(std::move(file)),
      read_position_(std::min(file_.Size(), ring_size)) {
  if (mode == MusicMode::IntroAndLoop) waiting_loop_part_ = MusicFile::Open(name_, FrameSize(*sound_));
  if (mode == MusicMode::IntroAndLoop || file_.Size() > ring_size) {
    ring_.emplace(sound_->GetBuffer(), read_position_, [this](std::span<uint8_t> region) { Fill(region); });
  }
  worker_ = platform::host_clock().every(poll_seconds, [this] { MusicStreamThread(); });
}

void MusicStream::Hold() {
  // A sound that had already ended must not start again on Resume.
  held_behind_end_ = !sound_->IsPlaying();
  sound_->Stop();
}

void MusicStream::Resume() {
  if (!std::exchange(held_behind_end_, false)) sound_->Play(looping_);
}

void MusicStream::MusicStreamThread() {
  {
    // The lock covers only the look at the device, so reading the file does not hold it.
    const velmo::scoped_lock_t lock(SoundLock());
    alive_ = DirectSound::Instance() && DirectSound::Instance()->TouchSound(sound_.get());
  }
  if (alive_ && ring_) ring_->refill(min_refill);
}

void MusicStream::Fill(std::span<uint8_t> region) {
  while (!region.empty()) {
    // With 30 bytes of the intro left and a region of 100, 70 come from the loop part, and later
    // ends rewind that part. MusicFile::Open refuses a size of 0, so the loop always advances.
    if (read_position_ == file_.Size()) {
      if (mode_ == MusicMode::Once) return;
      if (waiting_loop_part_) file_ = *std::exchange(waiting_loop_part_, std::nullopt);
      read_position_ = 0;
    }
    const size_t size = std::min(region.size(), file_.Size() - read_position_);
    file_.Read(read_position_, region.first(size));
    read_position_ += size;
    region = region.subspan(size);
  }
}
