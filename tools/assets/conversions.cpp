/*
 * Maps the ending of a source's name to the functions that convert it. The table holds one row per
 * file made, so a source that becomes several files has several rows. A lookup returns a span
 * straight into this constant table, so callers may keep pointers to its rows.
 */
#include "assets/conversions.h"

#include <algorithm>

#include "assets/articulated.h"
#include "assets/cursor_table.h"
#include "assets/field_map.h"
#include "assets/model.h"
#include "assets/picture.h"
#include "assets/script.h"
#include "assets/sound.h"
#include "assets/sprite.h"
#include "assets/text.h"
#include "formats/packed_writer.h"
#include "formats/record_writer.h"

namespace assets {
namespace {

// docs/sample.md describes each row. Rows of one source ending stand together.
constexpr Conversion conversions[] = {
    {"", "", convert_text},
    {".json", ".dat", formats::pack_json},
    {".table.json", ".dat", formats::pack_table_json},
    {".stage.json", ".dat", formats::pack_table_json},
    {".records.json", ".dat", formats::record_file_from_json},
    {".sound.json", ".wav", convert_sound},
    {".tune.json", "a.wav", convert_tune_intro},
    {".tune.json", "b.wav", convert_tune_loop},
    {".spr.json", ".spr", convert_sprite},
    {".cursors.json", ".dat", convert_cursor_table},
    {".lua", ".scb", convert_script},
    {".svg", ".png", convert_picture},
    {".x.json", ".x", convert_model},
    {".map.json", ".x", convert_map_model},
    {".map.json", "way.x", convert_map_walk},
    {".articulated.json", ".sspj", convert_articulated_project},
    {".articulated.json", ".ssce", convert_articulated_cell_map},
    {".articulated.json", ".ssae", convert_articulated_pack},
};

}  // namespace

std::span<const Conversion> conversions_for(std::string_view file_name) {
  // The first row has an empty ending, which fits every name, so there is always a result. The
  // strict comparison keeps the first row of a group with equal endings, where the span must
  // begin.
  const Conversion* best = conversions;
  for (const Conversion& row : conversions) {
    if (file_name.ends_with(row.source_ending) && row.source_ending.size() > best->source_ending.size()) best = &row;
  }
  // "x.tune.json" fits ".json" and ".tune.json"; the longer wins and its two rows are returned.
  // The count is right only while rows with one ending are neighbours.
  return {best, static_cast<size_t>(std::ranges::count(conversions, best->source_ending, &Conversion::source_ending))};
}

}  // namespace assets
