#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The words of a compiled animation. Every word below `first` inside a frame list is a frame number.
namespace sprite_command {

constexpr uint16_t first = 0xFF00;
constexpr uint16_t end_of_list = 0xFF01;
constexpr uint16_t label = 0xFF03;     ///< In a list; then the letter's index.
constexpr uint16_t sound = 0xFF04;     ///< In a list; then the sound's index.
constexpr uint16_t move = 0xFFFC;      ///< Then two signed words, or three floats of two words each.
constexpr uint16_t list = 0xFFFD;      ///< Then its entries, up to `end_of_list`.
constexpr uint16_t duration = 0xFFFE;  ///< Then the milliseconds of each frame that follows.
constexpr uint16_t end = 0xFFFF;

}  // namespace sprite_command

/// In milliseconds.
constexpr uint16_t default_frame_duration = 20;
constexpr double seconds_per_millisecond = 0.001;

struct SpriteAnimation {
  std::string name;
  std::vector<uint16_t> commands;  ///< Well-formed, and closed by `sprite_command::end`.
  uint32_t duration = 0;           ///< In milliseconds.
  int frameCount = 0;
};

/// Compiles the animation texts of one sprite file. See docs/formats/sprite.md for the notation.
class AnimationCompiler {
 public:
  /// Loads a sound by name, and answers its index or nothing.
  using SoundLoader = std::function<std::optional<uint16_t>(std::string_view name)>;

  AnimationCompiler(bool float_moves, SoundLoader load_sound);

  /// A text with a mistake gives an animation that plays as empty. Throws `platform::MalformedData` for a sound name
  /// that is too long or left open, and when the file's animations outgrow their 64 KiB.
  SpriteAnimation Compile(std::string_view name, std::string_view text);

 private:
  bool CompileCommands();
  bool CompileFrameList();
  bool CompileFrames(int first, int last);
  void CompileSound();
  void CompileMove();
  void Emit(uint16_t word);

  char Peek() const;
  bool Take(char c);
  void SkipSeparators();
  float TakeNumber();
  uint16_t TakeWord();

  bool float_moves_;
  SoundLoader load_sound_;
  size_t words_used_ = 0;  ///< By the animations before this one, and by this one's name.

  std::string_view rest_;
  SpriteAnimation animation_;
  uint16_t frame_duration_ = default_frame_duration;
};
