#pragma once

#include "platform/audio/pcm.h"

namespace audio {

/// What follows an ID3v2 tag; all of the file when it does not begin with a complete one.
platform::ByteView skip_id3_tag(platform::ByteView file);

/// Whether the bytes begin with a frame's synchronisation bits.
bool is_mpeg_audio(platform::ByteView bytes);

/// Decodes into at most `max_size` bytes of 16-bit samples, with the channels and rate of the first frame. That frame
/// holds the encoder's notes or its delay, and is not heard. Throws `DecodeError` when nothing can be decoded.
Pcm decode_mpeg_audio(platform::ByteView frames, size_t max_size);

}  // namespace audio
