/*
 * Turns the text of an animation into a flat list of 16-bit words in one pass, without building a
 * tree. The command loop picks a parser by the next letter, and each parser eats its part of
 * `rest_` and appends words through `Emit`, which holds the size limit. One compiler serves all
 * animations of a file in turn, because the word count carries over from one `Compile` to the next
 * while the rest of the state starts afresh.
 */
#include "device/sprite/sprite_animation.h"

#include <array>
#include <bit>
#include <utility>

#include "platform/data/byte_reader.h"
#include "platform/math/convert.h"

namespace {

constexpr size_t max_words = 64 * 1024 / sizeof(uint16_t);
constexpr size_t max_sound_name = 67;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The cast keeps bytes from 0x80 up from counting as blanks where `char` is signed.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

constexpr bool IsLabel(char c) {
  // The letters s, p and m begin commands, so a frame list has to end at them instead of taking
  // them as labels.
  constexpr std::string_view reserved = "spmn";
  return c >= 'a' && c <= 'z' && reserved.find(c) == reserved.npos;
}

/// A length word and the terminated name count towards the limit too.
size_t HeadingWords(std::string_view name) { return 1 + (name.size() + 2) / 2; }

}  // namespace

AnimationCompiler::AnimationCompiler(bool float_moves, SoundLoader load_sound)
    : float_moves_(float_moves), load_sound_(std::move(load_sound)) {}

SpriteAnimation AnimationCompiler::Compile(std::string_view name, std::string_view text) {
  animation_ = {.name = std::string(name)};
  rest_ = text;
  frame_duration_ = default_frame_duration;
  // The heading is counted before any command, so that the check in `Emit` already includes it.
  words_used_ += HeadingWords(name);

  if (!CompileCommands()) animation_.commands.clear();
  Emit(sprite_command::end);
  words_used_ += animation_.commands.size();
  return std::move(animation_);
}

bool AnimationCompiler::CompileCommands() {
  while (!rest_.empty()) {
    if (Take('s')) {
      // Kept as well as emitted, since `CompileFrames` adds it up for the total: "s50p1-3" gives
      // three frames and 150 ms.
      frame_duration_ = TakeWord();
      Emit(sprite_command::duration);
      Emit(frame_duration_);
    } else if (Take('p')) {
      if (!CompileFrameList()) return false;
    } else if (Take('m')) {
      CompileMove();
    } else if (Peek() == ',' || IsBlank(Peek())) {
      rest_.remove_prefix(1);
    } else {
      return false;
    }
  }
  return true;
}

bool AnimationCompiler::CompileFrameList() {
  Emit(sprite_command::list);
  int previous = 0;
  for (SkipSeparators();; SkipSeparators()) {
    if (const bool range = Take('-'); range || IsDigit(Peek())) {
      const int frame = TakeWord();
      // A range goes on after the last number, which is already emitted: in "3-6" the 3 stands
      // alone and "-6" adds 4, 5 and 6. A range that runs backwards adds nothing.
      if (!CompileFrames(range ? previous + 1 : frame, frame)) return false;
      previous = frame;
    } else if (Take('(')) {
      CompileSound();
    } else if (const char letter = Peek(); IsLabel(letter) && Take(letter)) {
      Emit(sprite_command::label);
      Emit(letter - 'a');
    } else {
      break;
    }
  }
  Emit(sprite_command::end_of_list);
  return true;
}

bool AnimationCompiler::CompileFrames(int first, int last) {
  // From this value up, a word in a list would be read as a command and not as a frame.
  if (last >= sprite_command::first) return false;
  for (int frame = first; frame <= last; ++frame) {
    Emit(frame);
    animation_.duration += frame_duration_;
    ++animation_.frameCount;
  }
  return true;
}

void AnimationCompiler::CompileSound() {
  // Without a closing bracket `find` gives `npos`, which exceeds the limit too, so one test covers
  // both mistakes.
  const size_t length = rest_.find(')');
  if (length > max_sound_name) throw platform::MalformedData("a sound name that is too long or left open");
  if (const auto index = load_sound_(rest_.substr(0, length))) {
    Emit(sprite_command::sound);
    Emit(*index);
  }
  rest_.remove_prefix(length + 1);
}

void AnimationCompiler::CompileMove() {
  Emit(sprite_command::move);
  // Components left out read as 0, so a move has a fixed size: 7 words with floats, otherwise 3.
  for (int component = 0; component < (float_moves_ ? 3 : 2); ++component) {
    if (float_moves_) {
      for (const uint16_t half : std::bit_cast<std::array<uint16_t, 2>>(TakeNumber())) Emit(half);
    } else {
      Emit(TakeWord());
    }
    SkipSeparators();
  }
}

void AnimationCompiler::Emit(uint16_t word) {
  if (words_used_ + animation_.commands.size() >= max_words)
    throw platform::MalformedData("the animations are too long");
  animation_.commands.push_back(word);
}

/// The next byte, in lower case; 0 at the end.
char AnimationCompiler::Peek() const {
  const char c = rest_.empty() ? '\0' : rest_.front();
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool AnimationCompiler::Take(char c) {
  if (Peek() != c) return false;
  rest_.remove_prefix(1);
  return true;
}

// Line breaks are not skipped here, so one inside a list ends the list.
void AnimationCompiler::SkipSeparators() {
  while (Peek() == ' ' || Peek() == ',') rest_.remove_prefix(1);
}

float AnimationCompiler::TakeNumber() {
  const bool negative = Take('-');
  // The digits gather as one whole number and are scaled once at the end: "-1.25" becomes 125 /
  // 100, then -1.25.
  float digits = 0;
  float divisor = 1;
  for (; IsDigit(Peek()); rest_.remove_prefix(1)) digits = digits * 10 + (Peek() - '0');
  if (Take('.')) {
    for (; IsDigit(Peek()); rest_.remove_prefix(1), divisor *= 10) digits = digits * 10 + (Peek() - '0');
  }
  return (negative ? -digits : digits) / divisor;
}

uint16_t AnimationCompiler::TakeWord() { return static_cast<uint16_t>(math::truncate_unsigned(TakeNumber())); }
