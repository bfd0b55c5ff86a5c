#include "assets/conversions.h"

#include "assets/picture.h"
#include "assets/script.h"
#include "assets/text.h"
#include "formats/packed_writer.h"
#include "formats/record_writer.h"

namespace assets {
namespace {

// docs/sample.md describes each row.
constexpr Conversion conversions[] = {
    {"", "", convert_text},
    {".json", ".dat", formats::pack_json},
    {".records.json", ".dat", formats::record_file_from_json},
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
