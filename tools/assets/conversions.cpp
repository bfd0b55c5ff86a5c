#include "assets/conversions.h"

#include "assets/picture.h"
#include "assets/script.h"
#include "assets/text.h"

namespace assets {
namespace {

// docs/sample.md describes each row.
constexpr Conversion conversions[] = {
    {"", "", convert_text},
    {".lua", ".scb", convert_script},
    {".svg", ".png", convert_picture},
};

}  // namespace

const Conversion& conversion_for(std::string_view file_name) {
  const Conversion* best = conversions;
  for (const Conversion& row : conversions) {
    if (file_name.ends_with(row.source_ending) && row.source_ending.size() > best->source_ending.size()) best = &row;
  }
  return *best;
}

}  // namespace assets
