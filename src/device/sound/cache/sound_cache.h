#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/files/resource_path.h"
#include "platform/audio/pcm.h"

namespace velmo::sound {

/// A decoded sound, shared between the cache and its users.
struct buffer_t {
  std::string name;   ///< In upper case.
  audio::Pcm pcm;     ///< Empty when there was no sound device.
  double length = 0;  ///< In seconds.
};

using buffer_ptr = std::shared_ptr<const buffer_t>;

/// The effect (`ResourceKey::Sound`) or voice (`ResourceKey::Voice`) of that name, in any case. Null, with nothing in
/// the log, when it cannot be decoded. The 128 sounds used last stay decoded.
buffer_ptr get_buffer(std::string_view name, ResourceKey kind);

void clear_cache();

inline constexpr float default_voice_boost_gain = 2;

/// What the samples of a voice file are multiplied by while the setting "VoicePower" is on.
inline float voice_boost_gain = default_voice_boost_gain;

/// That gain, or 1 while the setting is off.
float voice_file_gain();

}  // namespace velmo::sound
