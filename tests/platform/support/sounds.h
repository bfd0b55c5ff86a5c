#pragma once

#include <functional>
#include <span>

#include "platform/audio/pcm.h"

// Sounds for tests to play, and measures of what came out.

/// 16-bit samples, the same on every channel.
audio::Pcm MakePcm(audio::PcmFormat format, size_t frames, const std::function<double(size_t frame)>& sample);

audio::Pcm Tone(double hertz, double seconds, double amplitude = 10'000,
                audio::PcmFormat format = audio::output_format);

/// One unchanging value, which makes every change of volume plain to see.
audio::Pcm Level(double value, double seconds);

platform::Bytes WaveFile(const audio::Pcm& sound);

/// The amplitude of one frequency on one side.
double ToneAmplitude(std::span<const audio::Frame> frames, double hertz,
                     int16_t audio::Frame::*side = &audio::Frame::left);
