/*
 * Holds the one sound device, the volume limit and the list of live sounds. Create replaces the
 * device and starts the host's output, whose callback pulls frames from the mixer. CreateBuffer
 * fills a mixer buffer, wraps it in a DSSound and lists it; loading and playing files go through
 * CreateWaveBuffer to the same place. The list holds plain pointers, so it keeps no sound alive,
 * and SoundLock guards it together with the instance pointer. The limit lives outside the device
 * and so survives its replacement.
 */
#include "device/sound/direct_sound.h"

#include <algorithm>

#include "base/log/log.h"
#include "device/sound/sound_file.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

using platform::Result;

namespace {

/// Owned from `Create` to `Destroy`. No static destructor ends it, since its output belongs to the host.
DirectSound* instance = nullptr;

int volume_limit = audio::full_volume;
std::vector<SoundDriver> drivers;

Result Logged(std::string_view operation, Result result) {
  LogPrintf("%s: %s", operation, result_name(result));
  return result;
}

void ReportDriver(const audio::Driver& found) {
  // Minor and build are padded to two digits and revision to four: 1, 2, 3, 4 becomes
  // 1.02.03.0004.
  const auto [major, minor, build, revision] = found.version;
  drivers.push_back({sjis::from_utf8(found.name), sjis::from_utf8(found.file_name),
                     fmt::sprintf("%d.%02d.%02d.%04d", major, minor, build, revision)});
  const SoundDriver& driver = drivers.back();
  LogPrintf("Sound Driver Name: %s", driver.name);
  if (!driver.file_name.empty()) LogPrintf("Driver File Name: %s", driver.file_name);
  LogPrintf("Driver Version: %s", driver.version);
}

}  // namespace

const std::vector<SoundDriver>& GetSoundDrivers() { return drivers; }

velmo::critical_section_t& SoundLock() {
  static auto* const lock = new velmo::critical_section_t;  // Outlives every static that holds a sound.
  return *lock;
}

Result DirectSound::Create() {
  // The old device has to stop its output before the new one starts the same output.
  Destroy();
  auto device = std::make_unique<DirectSound>();
  const Result result = device->Initialize(platform::host().audio_output());
  const velmo::scoped_lock_t lock(SoundLock());
  // On failure the instance stays null and the new device is freed on return.
  if (succeeded(result)) instance = device.release();
  return result;
}

void DirectSound::Destroy() {
  const velmo::scoped_lock_t lock(SoundLock());
  // Declared after the lock, so it is destroyed before the lock is released. The loop below ends
  // only because Delete takes a sound off the list; it reads the front anew each time, as the list
  // shrinks under it.
  const std::unique_ptr<DirectSound> device(instance);
  while (device && !device->live_sounds_.empty()) device->live_sounds_.front()->Delete();
  instance = nullptr;
}

DirectSound* DirectSound::Instance() { return instance; }

Result DirectSound::Initialize(audio::Output& output) {
  drivers.clear();
  // The callback keeps this pointer, so the device must stay at its address until the output
  // stops. output_ is set only after a successful start, which tells the destructor whether there
  // is something to stop.
  const auto driver = output.start([this](std::span<audio::Frame> frames) { mixer_.mix(frames); });
  if (!driver) return Logged("DirectSound::Initialize", Result::NoSoundDriver);
  output_ = &output;
  ReportDriver(*driver);
  return Result::Ok;
}

DirectSound::~DirectSound() {
  if (output_) output_->stop();
}

int DirectSound::GetVolumeLimit() { return volume_limit; }

void DirectSound::SetVolumeLimitForNewSounds(int attenuation) { volume_limit = attenuation; }

void DirectSound::SetVolumeLimit(int attenuation) {
  const velmo::scoped_lock_t lock(SoundLock());
  volume_limit = attenuation;
  // The limit is stored before this return, so a device created later starts with it.
  if (!instance) return;
  for (DSSound* sound : instance->live_sounds_) sound->SetLimit(attenuation);
}

CreatedSound DirectSound::CreateBuffer(const audio::PcmFormat& format, platform::ByteView data, size_t size) {
  auto buffer = mixer_.create_buffer(format, size);
  if (!buffer) {
    // The mixer gives only null, so the format is checked afterwards to tell a bad format from
    // another bad argument, such as the size.
    const Result result = audio::Mixer::supports(format) ? Result::InvalidArgument : Result::BadSoundFormat;
    return {Logged("DirectSound::CreateBuffer", result)};
  }
  // The samples are in place before a DSSound exists that could play them.
  buffer->write(0, data);
  auto sound = MakeRef<DSSound>(std::move(buffer));
  const velmo::scoped_lock_t lock(SoundLock());
  live_sounds_.push_back(sound.get());
  return {Result::Ok, std::move(sound)};
}

CreatedSound DirectSound::CreateWaveBuffer(std::string_view file_name, size_t size, float gain) {
  const auto pcm = DecodeSoundFile(file_name, size, gain);
  // With size 4000 and 1000 decoded bytes, the buffer gets 4000 bytes, the last 3000 silent. With
  // size 0 it gets just the 1000.
  CreatedSound created = pcm ? CreateBuffer(pcm->format, pcm->data, std::max(pcm->data.size(), size)) : CreatedSound();
  if (failed(created.result)) {
    LogPrintf("%s: %s \"%s\"", "DirectSound::CreateWaveBuffer", result_name(created.result), file_name);
  }
  return created;
}

Ref<DSSound> DirectSound::FindSound(std::string_view name) const {
  const velmo::scoped_lock_t lock(SoundLock());
  const auto found = std::ranges::find_if(live_sounds_, [&](const DSSound* sound) { return sound->GetName() == name; });
  // The reference is taken while the lock is still held, so the sound cannot leave the list in
  // between.
  return Ref(found != live_sounds_.end() ? *found : nullptr);
}

bool DirectSound::TouchSound(const DSSound* sound) {
  const velmo::scoped_lock_t lock(SoundLock());
  const auto found = std::ranges::find(live_sounds_, sound);
  if (found == live_sounds_.end()) return false;
  // Moves the one sound and keeps the order of the rest: touching A in A, B, C gives B, C, A.
  std::rotate(found, found + 1, live_sounds_.end());
  return true;
}

std::vector<Ref<DSSound>> DirectSound::LiveSounds() const {
  const velmo::scoped_lock_t lock(SoundLock());
  return {live_sounds_.begin(), live_sounds_.end()};
}

Ref<DSSound> LoadSound(std::string_view file_name, size_t size, float gain) {
  return instance ? instance->CreateWaveBuffer(file_name, size, gain).sound : nullptr;
}

Result PlaySoundFile(std::string_view file_name, int volume, float gain) {
  if (!instance) return Result::Fail;
  // Size 0 asks for the whole file.
  const auto [result, sound] = instance->CreateWaveBuffer(file_name, 0, gain);
  if (sound) {
    sound->SetVolume(volume);
    sound->PlayAndDelete();
  }
  return result;
}
