#pragma once

#include "platform/audio/pcm.h"

namespace audio {

bool is_ogg(platform::ByteView file);

/// Decodes into 16-bit samples up to the end, the first damage or `max_size` bytes. Throws `DecodeError` when the
/// stream's headers are unusable.
Pcm decode_vorbis(platform::ByteView file, size_t max_size);

}  // namespace audio
