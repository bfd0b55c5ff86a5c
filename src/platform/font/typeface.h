#pragma once

#include <memory>
#include <optional>

#include "platform/font/coverage_map.h"
#include "platform/font/installed_faces.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace platform {

/// In pixels.
struct LineMetrics {
  int ascent = 0;
  int descent = 0;

  int height() const { return ascent + descent; }
};

struct GlyphStyle {
  int height = 0;    ///< Of a full-width character, in pixels.
  LineMetrics line;  ///< Glyphs are fitted into it.
  bool bold = false;
  bool italic = false;
  bool antialiased = true;
};

struct Glyph {
  CoverageMap ink;
  math::Point offset;  ///< Of the ink's top left corner from the pen, which stands on the baseline.
  int advance = 0;
};

/// An open face file. It renders at any size, and makes up the bold and italic that it lacks. `Font` is its only user.
class Typeface {
 public:
  using Rasteriser = std::shared_ptr<FT_LibraryRec_>;

  /// Null on failure.
  static Rasteriser start_rasteriser();

  /// Null when the file cannot be read.
  static std::shared_ptr<Typeface> open(const Rasteriser& rasteriser, const FaceFile& file);

  Typeface(std::shared_ptr<FT_FaceRec_> face, FaceFile file) : face_(std::move(face)), file_(std::move(file)) {}

  bool fixed_pitch() const { return file_.fixed_pitch; }
  LineMetrics line_metrics(int height) const;

  /// Nothing when the face lacks the character.
  std::optional<Glyph> render(char32_t character, const GlyphStyle& style);

 private:
  std::shared_ptr<FT_FaceRec_> face_;
  FaceFile file_;
};

}  // namespace platform
