#include "assets/articulated.h"

#include <tinyxml2.h>

#include <stdexcept>
#include <string>

#include "formats/json.h"

namespace assets {
namespace {

using formats::Json;
using tinyxml2::XMLPrinter;

std::string text_of(const Json& value) {
  if (value.is_string()) return formats::game_text(value.get<std::string>());
  return value.dump();
}

class project_writer_t {
 public:
  void write(const Json& json) {
    out_.OpenElement("project");
    const Json maps = json.value("cellmaps", Json::array());
    const Json packs = json.value("packs", Json::array());
    for (const Json& map : maps) write_cell_map(map);
    for (const Json& pack : packs) write_pack(pack);
    out_.CloseElement();
  }

  platform::Bytes bytes() const {
    const std::string_view text(out_.CStr(), static_cast<size_t>(out_.CStrSize() - 1));
    return {text.begin(), text.end()};
  }

 private:
  void attribute(const char* name, const Json& value) { out_.PushAttribute(name, text_of(value).c_str()); }

  void optional_attribute(const Json& json, const char* key, const char* name = nullptr) {
    if (json.contains(key)) attribute(name ? name : key, json.at(key));
  }

  void write_cell_map(const Json& map) {
    out_.OpenElement("cellmap");
    attribute("name", map.at("name"));
    attribute("image", map.at("image"));
    attribute("width", map.at("size").at(0));
    attribute("height", map.at("size").at(1));
    optional_attribute(map, "wrap");
    optional_attribute(map, "filter");
    for (const auto& [name, cell] : map.at("cells").items()) {
      const Json& rect = cell.at("rect");
      out_.OpenElement("cell");
      out_.PushAttribute("name", formats::game_text(name).c_str());
      const char* corners[] = {"x", "y", "width", "height"};
      for (size_t index = 0; index < 4; ++index) attribute(corners[index], rect.at(index));
      if (cell.contains("pivot")) {
        attribute("pivot_x", cell.at("pivot").at(0));
        attribute("pivot_y", cell.at("pivot").at(1));
      }
      optional_attribute(cell, "rotated");
      out_.CloseElement();
    }
    out_.CloseElement();
  }

  void write_pack(const Json& pack) {
    out_.OpenElement("animepack");
    attribute("name", pack.at("name"));
    attribute("fps", pack.value("fps", Json(30)));
    attribute("frames", pack.value("frames", Json(0)));
    optional_attribute(pack, "sort");
    const Json& parts = pack.at("parts");
    for (const Json& part : parts) write_part(part, parts);
    const Json animations = pack.value("animations", Json::array());
    for (const Json& animation : animations) write_animation(animation, parts);
    out_.CloseElement();
  }

  static int index_of(const Json& parts, const std::string& name) {
    for (size_t index = 0; index < parts.size(); ++index) {
      if (parts[index].at("name") == name) return static_cast<int>(index);
    }
    throw std::runtime_error("no part \"" + name + "\"");
  }

  void write_part(const Json& part, const Json& parts) {
    out_.OpenElement("part");
    attribute("name", part.at("name"));
    out_.PushAttribute("parent", part.contains("parent") ? index_of(parts, part.at("parent")) : -1);
    optional_attribute(part, "type");
    optional_attribute(part, "blend");
    optional_attribute(part, "hide_inheritance");
    out_.CloseElement();
  }

  // A part's "rest" values hold from frame 0 in every animation that does not key them itself.
  void write_animation(const Json& animation, const Json& parts) {
    out_.OpenElement("animation");
    attribute("name", animation.at("name"));
    optional_attribute(animation, "frames");
    optional_attribute(animation, "fps");
    optional_attribute(animation, "sort");
    const Json keyed = animation.value("parts", Json::object());
    for (const Json& part : parts) {
      const std::string name = part.at("name");
      Json attributes = keyed.value(name, Json::object());
      const Json rest = part.value("rest", Json::object());
      for (const auto& [kind, value] : rest.items()) {
        if (!attributes.contains(kind)) attributes[kind] = Json::array({Json::array({0, value, "hold"})});
      }
      if (attributes.empty()) continue;
      out_.OpenElement("partanime");
      out_.PushAttribute("part", formats::game_text(name).c_str());
      for (const auto& [kind, keys] : attributes.items()) write_attribute(kind, keys);
      out_.CloseElement();
    }
    out_.CloseElement();
  }

  void write_attribute(const std::string& kind, const Json& keys) {
    out_.OpenElement("attribute");
    out_.PushAttribute("kind", kind.c_str());
    for (const Json& key : keys) write_key(kind, key);
    out_.CloseElement();
  }

  void write_key(const std::string& kind, const Json& key) {
    out_.OpenElement("key");
    attribute("time", key.at(0));
    if (key.size() > 2) attribute("interpolation", key.at(2));
    if (key.size() > 3) {
      const Json& curve = key.at(3);
      out_.PushAttribute("curve", fmt::format("{} {} {} {}", curve.at(0).dump(), curve.at(1).dump(), curve.at(2).dump(),
                                              curve.at(3).dump())
                                      .c_str());
    }
    write_value(kind, key.at(1));
    out_.CloseElement();
  }

  void write_value(const std::string& kind, const Json& value) {
    if (kind == "cell") {
      attribute("cell", value);
    } else if (kind == "colour_blend") {
      optional_attribute(value, "target");
      optional_attribute(value, "blendType");
      for (const auto& [corner, colour] : value.items()) {
        if (corner == "target" || corner == "blendType") continue;
        out_.OpenElement(corner.c_str());
        attribute("rgba", colour.at("rgba"));
        optional_attribute(colour, "rate");
        out_.CloseElement();
      }
    } else if (kind == "vertex") {
      for (const auto& [corner, offset] : value.items()) {
        out_.OpenElement(corner.c_str());
        attribute("x", offset.at(0));
        attribute("y", offset.at(1));
        out_.CloseElement();
      }
    } else {
      attribute("value", value);
    }
  }

  XMLPrinter out_;
};

}  // namespace

platform::Bytes convert_articulated(std::string_view source) {
  project_writer_t writer;
  writer.write(formats::parse_json(source));
  return writer.bytes();
}

}  // namespace assets
