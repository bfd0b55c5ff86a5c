/*
 * Builds a SpriteFile from JSON, in which comments are allowed, and passes it to the sprite
 * writer. Textures are read before frames, because each cell's texture number is checked against
 * the finished list. The ordered JSON type keeps the animations in the order of the source.
 */
#include "assets/sprite.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "assets/text.h"
#include "formats/sprite_writer.h"

namespace assets {
namespace {

using Json = nlohmann::ordered_json;

// Copies into a string, because the view points into converted bytes that are gone at the end of
// the statement.
std::string game_text(const std::string& utf8) { return std::string(platform::as_text(convert_text(utf8))); }

math::Point point_from(const Json& json) { return {json.at(0), json.at(1)}; }
math::Vector3 vector_from(const Json& json) { return {json.at(0), json.at(1), json.at(2)}; }

SpriteCell cell_from(const Json& json, uint16_t frame) {
  const std::array<int, 4> source = json.at("source");
  SpriteCell cell{.frame = frame,
                  .texture = json.value<uint16_t>("texture", 0),
                  .source = math::Rect::at({source[0], source[1]}, {source[2], source[3]})};
  // Indexing a constant JSON object needs a key that exists, hence the test before each. What is
  // left out keeps the default of SpriteCell.
  if (json.contains("offset")) cell.offset = point_from(json["offset"]);
  if (json.contains("rotation")) cell.rotation = vector_from(json["rotation"]);
  if (json.contains("scale")) cell.scale = vector_from(json["scale"]);
  return cell;
}

void add_frame(SpriteFile& sprite, const Json& json) {
  // The number of point lists so far is the new frame's number, so each frame must add exactly one
  // list.
  const auto frame = static_cast<uint16_t>(sprite.point_lists.size());
  for (const Json& cell : json.at("cells")) {
    sprite.cells.push_back(cell_from(cell, frame));
    // Texture numbers count from 0: with two textures listed, 0 and 1 pass and 2 throws.
    if (sprite.cells.back().texture >= sprite.textures.size()) {
      throw std::runtime_error("frame " + std::to_string(frame) + " names a texture that is not listed");
    }
  }
  // Added even for a frame without points, or the next frame would get the same number.
  auto& points = sprite.point_lists.emplace_back();
  for (const Json& point : json.value("points", Json::array())) points.push_back(point_from(point));
}

}  // namespace

platform::Bytes convert_sprite(std::string_view source) {
  const Json json = Json::parse(source, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);

  SpriteFile sprite{.float_moves = json.value("moves_in_world", false)};
  for (const Json& texture : json.at("textures")) {
    sprite.textures.push_back({game_text(texture.at("file")), texture.value("blend", 0u)});
  }
  for (const Json& frame : json.at("frames")) add_frame(sprite, frame);
  for (const auto& [name, text] : json.at("animations").items()) {
    sprite.animations.push_back({game_text(name), game_text(text)});
  }
  return formats::write_sprite(sprite);
}

}  // namespace assets
