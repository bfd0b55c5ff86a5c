#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/font/log_font.h"

namespace platform {

/// Where a face lies on this computer.
struct FaceFile {
  std::string path;
  int index = 0;  ///< Among the faces of a collection.
  bool bold = false;
  bool italic = false;
  bool fixed_pitch = false;  ///< Also when full-width characters take two columns.
  float leading = 0;         ///< Room to add below each line, as a share of the font's height.
};

/// The installed face that serves a description. The faces that the game asks for by name have fixed stand-ins, so that
/// it looks the same everywhere, and so has a face that is not installed. Nothing on a computer without fonts.
std::optional<FaceFile> find_face(const LogFont& description);

struct FaceStyle {
  std::string name;  ///< Such as "Regular", in code page 932.
  int32_t weight = normal_font_weight;
  bool italic = false;
};

struct FaceFamily {
  std::string name;               ///< Fit for `LogFont::set_face`.
  std::vector<FaceStyle> styles;  ///< Upright before italic, light before heavy. Bold is always among them.
};

/// What a font dialog offers: the game's own Japanese faces, then each scalable family that can write Japanese, by
/// name.
std::vector<FaceFamily> list_japanese_faces();

}  // namespace platform
