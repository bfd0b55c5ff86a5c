// A cell map (.ssce): the image and the rectangles of it that parts show.

#include <algorithm>

#include "field/articulated/project/project.h"
#include "field/articulated/project/xml_fields.h"

namespace articulated::project {
namespace {

// Reads a cell map's XML text: first the image path and texture settings from the root, then one
// cell_t for each cell element, in file order. Whole-number pairs share one helper, and find_cell
// later searches the finished list by name.
math::Size size_of(const xml::XMLElement& parent, const char* name) {
  const auto [width, height] = xml::whole_pair_field(parent, name);
  return {width, height};
}

cell_t cell_of(const xml::XMLElement& element) {
  // The position is read as a size only to carry two whole numbers; width holds x and height holds
  // y.
  const math::Size position = size_of(element, "pos");
  const math::Size size = size_of(element, "size");
  const auto [pivot_x, pivot_y] = xml::pair_field(element, "pivot", {0, 0});
  return {.name = xml::text_field(element, "name"),
          .rect = math::Rect::at({position.width, position.height}, size),
          .pivot = {pivot_x, pivot_y},
          .rotated = xml::bool_field(element, "rotated", false)};
}

}  // namespace

// Gives the first cell whose name matches exactly, or null. The pointer leads into cells, so it
// lasts only until that vector changes.
const cell_t* cell_map_t::find_cell(std::string_view name) const {
  const auto found = std::ranges::find(cells, name, &cell_t::name);
  return found == cells.end() ? nullptr : &*found;
}

cell_map_t read_cell_map(std::string_view xml) {
  tinyxml2::XMLDocument document;
  const xml::XMLElement& root = xml::root_of(document, xml, "SpriteStudioCellMap");
  cell_map_t map{.name = xml::text_field(root, "name"),
                 .image = xml::text_field(root, "imagePath"),
                 .pixel_size = size_of(root, "pixelSize"),
                 .overrides_texture_settings = xml::bool_field(root, "overrideTexSettings", false),
                 .wrap_mode = xml::choice_field(root, "wrapMode", xml::wrap_words, wrap_mode_t::invalid),
                 .filter_mode = xml::choice_field(root, "filterMode", xml::filter_words, filter_mode_t::invalid)};
  // A map without this element has no cells.
  if (const xml::XMLElement* cells = xml::field(root, "cells")) {
    xml::for_each_child(*cells, "cell", [&](const xml::XMLElement& cell) { map.cells.push_back(cell_of(cell)); });
  }
  return map;
}

}  // namespace articulated::project
