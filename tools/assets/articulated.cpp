/*
 * Turns one JSON description into the XML files of an animation editor: a project, a cell map and
 * an animation pack, each by its own function. The functions share no state; each parses the
 * source anew, and the project and the pack refer to the other files by names built from the
 * model's. `editor_file_t` writes elements in the order of the calls, so each `open` needs its
 * `close`, and `finish` closes the root. Missing required fields and unknown parents end a
 * conversion with an exception, while optional fields get defaults.
 */
#include "assets/articulated.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "formats/json.h"

namespace assets {
namespace {

using formats::Json;

/// Tags whose keys step from one value to the next unless the description says otherwise.
bool steps(std::string_view tag) {
  constexpr std::string_view stepping[] = {"CELL", "FLPH", "FLPV", "HIDE", "IFLH", "IFLV", "USER", "IPRM", "EFCT"};
  return std::ranges::find(stepping, tag) != std::end(stepping);
}

/// Writes the editor's XML: fields are elements with text.
class editor_file_t {
 public:
  // Leaves the root element open: the callers add its attributes and children, and `finish` closes
  // it.
  explicit editor_file_t(const char* root) {
    out_.PushDeclaration(R"(xml version="1.0" encoding="utf-8" standalone="yes")");
    out_.OpenElement(root);
  }

  void open(const char* name) { out_.OpenElement(name); }
  void close() { out_.CloseElement(); }
  void text(const std::string& text) { out_.PushText(text.c_str()); }
  // Valid only straight after `open` or the constructor, before the element gets text or a child.
  void attribute(const char* name, const std::string& value) { out_.PushAttribute(name, value.c_str()); }

  void field(const char* name, const std::string& text) {
    out_.OpenElement(name);
    // Skipping the empty text leaves a bare empty element, as for the project's base directories.
    if (!text.empty()) out_.PushText(text.c_str());
    out_.CloseElement();
  }
  // Without this overload a literal would convert equally well to a string and to Json, and the
  // call would be ambiguous.
  void field(const char* name, const char* text) { field(name, std::string(text)); }
  void field(const char* name, const Json& value) { field(name, text_of(value)); }

  void list(const char* name, std::initializer_list<std::string> values) {
    open(name);
    for (const std::string& value : values) field("value", value);
    close();
  }

  platform::Bytes finish() {
    // Closes the root, so nothing may be written afterwards and other elements must be closed by
    // now.
    out_.CloseElement();
    // The size reported by the printer counts the terminating zero, which must not get into the
    // file.
    const std::string_view text(out_.CStr(), static_cast<size_t>(out_.CStrSize() - 1));
    return {text.begin(), text.end()};
  }

  /// Numbers as JSON writes them, booleans as 0 and 1, lists with blanks between.
  static std::string text_of(const Json& value) {
    // Strings are taken as they are, because `dump` would put quotes around them.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_array()) {
      std::string text;
      // Calls itself for the items, so [256, 256] becomes "256 256" and nested lists come out
      // flat.
      for (const Json& item : value) text += (text.empty() ? "" : " ") + text_of(item);
      return text;
    }
    return value.dump();
  }

 private:
  tinyxml2::XMLPrinter out_;
};

struct description_t {
  std::string name;
  Json cell_map, pack;
};

description_t read_description(std::string_view source) {
  const Json json = formats::parse_json(source);
  // All three fields are required whichever file is being written: even the cell map cannot be
  // made from a description without "pack".
  return {json.at("name").get<std::string>(), json.at("cellmap"), json.at("pack")};
}

std::string cell_map_file(const description_t& model) { return model.name + ".ssce"; }
std::string pack_file(const description_t& model) { return model.name + ".ssae"; }

// Looks for each value in `settings`, then in `fallback`, then takes the default here. If a pack
// gives 60 as "fps", an animation without one gets 60; if neither gives it, 30.
void write_settings(editor_file_t& file, const Json& settings, const Json& fallback) {
  file.open("settings");
  file.field("fps", settings.value("fps", fallback.value("fps", Json(30))));
  file.field("frameCount", settings.value("frames", fallback.value("frames", Json(0))));
  file.field("sortMode", settings.value("sort", fallback.value("sort", Json("prio"))));
  file.field("canvasSize", settings.value("canvas", fallback.value("canvas", Json::array({256, 256}))));
  file.field("pivot", Json::array({0, 0}));
  file.close();
}

// The first part of that name wins. An unknown name throws, as no index could stand for it.
int index_of(const Json& parts, const std::string& name) {
  for (size_t index = 0; index < parts.size(); ++index) {
    if (parts[index].at("name") == name) return static_cast<int>(index);
  }
  throw std::runtime_error("no part \"" + name + "\"");
}

// `index` must be the part's place in `parts`, since parents are written as such places: a child
// of the first part gets 0, a part without a parent -1. A parent may also come later in the list.
void write_part(editor_file_t& file, const Json& part, const Json& parts, int index) {
  file.open("value");
  file.field("name", part.at("name"));
  file.field("arrayIndex", std::to_string(index));
  file.field("parentIndex", std::to_string(part.contains("parent") ? index_of(parts, part.at("parent")) : -1));
  file.field("type", part.value("type", Json("normal")));
  file.field("boundsType", "none");
  file.field("inheritType", "parent");
  if (part.contains("inherit")) {
    file.open("ineheritRates");  // The editor spells it so.
    for (const auto& [tag, rate] : part.at("inherit").items()) file.field(tag.c_str(), rate);
    file.close();
  }
  file.field("alphaBlendType", part.value("blend", Json("mix")));
  file.field("show", "1");
  file.field("locked", "0");
  file.close();
}

/// A cell by its name in the one cell map; colours and corners as objects of their fields; else the value's text.
void write_value(editor_file_t& file, const std::string& tag, const Json& value) {
  file.open("value");
  if (tag == "CELL") {
    // Each model has one cell map, so its index is always 0.
    file.field("mapId", "0");
    file.field("name", value);
  } else if (value.is_object()) {
    for (const auto& [name, field] : value.items()) {
      // Objects are opened one level deep, enough for a corner with fields of its own; what lies
      // deeper is written as text.
      if (!field.is_object()) {
        file.field(name.c_str(), field);
        continue;
      }
      file.open(name.c_str());
      for (const auto& [inner, text] : field.items()) file.field(inner.c_str(), text);
      file.close();
    }
  } else {
    file.text(editor_file_t::text_of(value));
  }
  file.close();
}

/// A key is [frame, value], optionally followed by its interpolation and its curve.
void write_key(editor_file_t& file, const std::string& tag, const Json& key) {
  file.open("key");
  file.attribute("time", key.at(0).dump());
  // The third item decides if it is there; otherwise the tag does. A "HIDE" key [0, false] steps
  // and gets no "ipType", while a key of two items under a tag that does not step is "linear".
  const std::string interpolation = key.size() > 2 ? key.at(2).get<std::string>() : steps(tag) ? "none" : "linear";
  if (interpolation != "none") file.attribute("ipType", interpolation);
  // The curve is the fourth item, so a key with a curve must name its interpolation as well. Both
  // attributes of the key are written by now, as they could not follow this child.
  if (key.size() > 3) {
    file.open("curve");
    file.attribute("syncStartEnd", "0");
    file.text(editor_file_t::text_of(key.at(3)));
    file.close();
  }
  write_value(file, tag, key.at(1));
  file.close();
}

/// Every part has its keys in every animation, if only that it is shown: the editor hides a part that has none. A
/// part's "rest" values hold from frame 0 where the animation does not key them itself.
void write_part_animes(editor_file_t& file, const Json& animation, const Json& parts) {
  const Json keyed = animation.value("parts", Json::object());
  file.open("partAnimes");
  // Goes through the pack's parts, not the animation's, so parts that the animation leaves out are
  // written too, in the pack's order.
  for (const Json& part : parts) {
    const std::string name = part.at("name");
    // Copies, because the rest values are merged in below and the description must stay as it is
    // for the next animation.
    Json attributes = keyed.value(name, Json::object());
    Json rest = part.value("rest", Json::object());
    // Added to the rest values, so it gives way to a "HIDE" in "rest" and, in the loop below, to
    // the animation's own keys.
    if (!rest.contains("HIDE")) rest["HIDE"] = false;
    for (const auto& [tag, value] : rest.items()) {
      // The outer array is the list of keys and the inner one a single key, the shape that
      // `write_key` reads: a rest value of 5 becomes [[0, 5]].
      if (!attributes.contains(tag)) attributes[tag] = Json::array({Json::array({0, value})});
    }
    file.open("partAnime");
    file.field("partName", name);
    file.open("attributes");
    for (const auto& [tag, keys] : attributes.items()) {
      file.open("attribute");
      file.attribute("tag", tag);
      for (const Json& key : keys) write_key(file, tag, key);
      file.close();
    }
    file.close();
    file.close();
  }
  file.close();
}

void write_animation(editor_file_t& file, const Json& animation, const Json& pack) {
  file.open("anime");
  file.field("name", animation.at("name"));
  file.field("overrideSettings", "1");
  // The pack is the fallback, so the animation's settings are written in full even where it gives
  // none itself.
  write_settings(file, animation, pack);
  file.list("labels", {});
  write_part_animes(file, animation, pack.at("parts"));
  file.close();
}

}  // namespace

platform::Bytes convert_articulated_project(std::string_view source) {
  const description_t model = read_description(source);
  editor_file_t file("SpriteStudioProject");
  file.attribute("version", "1.00.02");
  file.field("name", model.name);
  file.open("settings");
  for (const char* folder : {"animeBaseDirectory", "cellMapBaseDirectory", "imageBaseDirectory"})
    file.field(folder, "");
  file.field("wrapMode", "clamp");
  file.field("filterMode", "linear");
  file.close();
  // These names must match the files in which the caller stores the other two results.
  file.list("cellmapNames", {cell_map_file(model)});
  file.list("animepackNames", {pack_file(model)});
  return file.finish();
}

/// A map that gives its wrap or its filter sets the sampler of its parts.
platform::Bytes convert_articulated_cell_map(std::string_view source) {
  const description_t model = read_description(source);
  const Json& map = model.cell_map;
  editor_file_t file("SpriteStudioCellMap");
  file.attribute("version", "1.00.01");
  file.field("name", map.value("name", Json(model.name)));
  file.field("imagePath", map.at("image"));
  file.field("pixelSize", map.at("size"));
  // Either field is enough to switch the override on, and the other is then written with its
  // default: a map with just a "filter" also sets "clamp".
  file.field("overrideTexSettings", map.contains("wrap") || map.contains("filter") ? "1" : "0");
  file.field("wrapMode", map.value("wrap", Json("clamp")));
  file.field("filterMode", map.value("filter", Json("linear")));
  file.open("cells");
  for (const auto& [name, cell] : map.at("cells").items()) {
    // A rectangle is [x, y, width, height]: [48, 2, 10, 6] gives the position "48 2" and the size
    // "10 6".
    const Json& rect = cell.at("rect");
    file.open("cell");
    file.field("name", name);
    file.field("pos", Json::array({rect.at(0), rect.at(1)}));
    file.field("size", Json::array({rect.at(2), rect.at(3)}));
    file.field("pivot", cell.value("pivot", Json::array({0, 0})));
    file.field("rotated", cell.value("rotated", Json(false)));
    file.close();
  }
  file.close();
  return file.finish();
}

platform::Bytes convert_articulated_pack(std::string_view source) {
  const description_t model = read_description(source);
  const Json& pack = model.pack;
  editor_file_t file("SpriteStudioAnimePack");
  file.attribute("version", "1.00.01");
  // Nothing stands behind the pack's settings, so what it leaves out gets the built-in defaults.
  write_settings(file, pack, Json::object());
  file.field("name", model.name);
  file.open("Model");
  file.open("partList");
  const Json& parts = pack.at("parts");
  // Each part gets the whole list as well, to look up its parent in.
  for (size_t index = 0; index < parts.size(); ++index) write_part(file, parts[index], parts, static_cast<int>(index));
  file.close();
  file.close();
  file.list("cellmapNames", {cell_map_file(model)});
  file.open("animeList");
  // A pack without animations is accepted and gets an empty list.
  for (const Json& animation : pack.value("animations", Json::array())) write_animation(file, animation, pack);
  file.close();
  return file.finish();
}

}  // namespace assets
