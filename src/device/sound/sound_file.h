#pragma once

#include <optional>
#include <string_view>

#include "platform/audio/pcm.h"

/// Decodes an MP3, Ogg Vorbis or WAVE file, told apart by content, with its samples multiplied by `gain`.
/// A `max_size` other than 0 limits the bytes decoded, and a shorter WAVE file is padded to it with silence.
/// Answers nothing for a file that is missing, damaged or without samples.
std::optional<audio::Pcm> DecodeSoundFile(std::string_view file_name, size_t max_size = 0, float gain = 1);

/// The bytes of samples that a WAVE file announces, from its header alone. 0 for any other file.
size_t GetSoundFileSize(std::string_view file_name);
