/*
 * Turns elapsed time into a growing part of a sample line, spending one delay per character and
 * starting over after half a second's rest.
 */
#include "app/dialogs/settings/speed_sample.h"

#include "platform/text/sjis.h"

std::string SpeedSample::Advance(double seconds, double delay) {
  constexpr double rest = 0.5;
  constexpr size_t character_bytes = 2;
  const std::string& text = "メッセージ表示のサンプルです。"_sjis;
  const size_t length = text.size() / character_bytes;

  waited_ += seconds;
  if (shown_ == length && waited_ >= rest) *this = {};
  // With 0.25 seconds waited and a delay of 0.1, two characters appear and 0.05 carries over.
  for (; shown_ < length && waited_ >= delay; ++shown_) waited_ -= delay;
  return text.substr(0, shown_ * character_bytes);
}
