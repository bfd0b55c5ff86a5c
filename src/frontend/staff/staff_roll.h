#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "base/process/process.h"
#include "device/font/font.h"
#include "device/graphics/resources/texture.h"

inline constexpr std::string_view staff_roll_process_name = "Staffroll";

/// One line of the staff roll data. See docs/formats/title.md.
struct StaffLine {
  static constexpr size_t stored_size = 265;

  enum class Kind : uint8_t { Text = 0, Heading = 1, Picture = 2, End = 3 };

  uint32_t time = 0;  ///< Milliseconds of the music at which the line comes up at the bottom of the screen.
  Kind kind = Kind::Text;
  uint32_t colour = 0;  ///< 0 for the roll's own.
  int32_t x = 0;        ///< From the middle of the virtual screen.
  int32_t size = 0;     ///< Text height on the virtual screen; 0 for the roll's own.
  std::string text;
  std::string picture;
};

/// Nothing, after a line in the log, when the file is missing or its size is no multiple of a line.
std::optional<std::vector<StaffLine>> LoadStaffLines(std::string_view data_name);

/// The staff roll, which rises at the pace of the music, on black or on white. The script waits beneath it.
class CStaffProcess final : public CProcess {
 public:
  CStaffProcess(bool dark, bool skippable, std::vector<StaffLine> lines);

  int Update(double step) override;
  int Draw() override;

  /// Seconds of the roll, as it follows the music.
  double Time() const { return time_; }

 private:
  ~CStaffProcess() override = default;

  void Advance(double step);
  double EndTime() const;
  D3DFont* Font(int32_t height);
  void DrawLine(const StaffLine& line, int32_t y);
  uint8_t CoverAlpha() const;

  const bool dark_;
  const bool skippable_;
  std::vector<StaffLine> lines_;
  std::map<int32_t, Ref<D3DFont>> fonts_;
  std::map<std::string, Ref<D3DTexture>> pictures_;
  double time_ = 0;
  double fade_out_ = -1;  ///< Seconds into the closing fade; negative until it begins.
  bool own_clock_ = false;
};

/// Starts the roll with the data file `data_name`. False, after a line in the log, when the data cannot be used.
/// Reading the setting "StaffSkip" decides whether this roll may be skipped; it is set afterwards.
bool BeginStaffRoll(std::string_view data_name, bool dark);
