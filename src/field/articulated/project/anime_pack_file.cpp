// An animation pack (.ssae): the settings, the tree of parts and the animations with their keys.

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "field/articulated/project/key_values.h"
#include "field/articulated/project/project.h"
#include "field/articulated/project/xml_fields.h"

namespace articulated::project {
namespace {

using xml::XMLElement;

// Reads the XML text of a pack into an anime_pack_t from the top down: settings, then parts, then
// animations. The order counts, because the pack's settings fill the gaps in those of each
// animation, and animations find their parts by name in a map built once the part list is
// complete. Each part is likewise checked against the parts read before it. Unknown attribute tags
// are passed over, while impossible frame counts, frame rates and parents go to xml::fail.
constexpr std::pair<std::string_view, sort_mode_t> sort_words[] = {{"prio", sort_mode_t::priority},
                                                                   {"z", sort_mode_t::z}};
constexpr std::pair<std::string_view, part_type_t> part_type_words[] = {{"null", part_type_t::null},
                                                                        {"normal", part_type_t::normal},
                                                                        {"text", part_type_t::text},
                                                                        {"instance", part_type_t::instance},
                                                                        {"effect", part_type_t::effect}};
constexpr std::pair<std::string_view, bounds_type_t> bounds_words[] = {{"none", bounds_type_t::none},
                                                                       {"quad", bounds_type_t::quad},
                                                                       {"aabb", bounds_type_t::aabb},
                                                                       {"circle", bounds_type_t::circle},
                                                                       {"circle_smin", bounds_type_t::circle_smin},
                                                                       {"circle_smax", bounds_type_t::circle_smax}};
constexpr std::pair<std::string_view, inherit_type_t> inherit_words[] = {{"parent", inherit_type_t::parent},
                                                                         {"self", inherit_type_t::self}};
// A part's own blend numbers. The colour blend words in key_values.cpp give other numbers for the
// same words (mul is 1 here and 4 there), so the tables are not interchangeable.
constexpr std::pair<std::string_view, int> blend_words[] = {{"mix", 0}, {"mul", 1}, {"add", 2}, {"sub", 3}};

// A field that the element lacks comes from the fallback, so an animation may state just what
// differs from its pack. With a pack at 30 frames a second, an animation that gives only
// frameCount still gets 30.
settings_t settings_of(const XMLElement& element, const settings_t& fallback) {
  // The reader of whole pairs is given no fallback, unlike pair_field below, so the presence of
  // the field is tested first.
  const auto [canvas_width, canvas_height] = xml::field(element, "canvasSize")
                                                 ? xml::whole_pair_field(element, "canvasSize")
                                                 : std::array{fallback.canvas_size.width, fallback.canvas_size.height};
  const auto [pivot_x, pivot_y] = xml::pair_field(element, "pivot", {fallback.pivot.x, fallback.pivot.y});
  settings_t settings{.fps = xml::int_field(element, "fps", fallback.fps),
                      .frame_count = xml::int_field(element, "frameCount", fallback.frame_count),
                      .sort_mode = xml::choice_field(element, "sortMode", sort_words, fallback.sort_mode),
                      .canvas_size = {canvas_width, canvas_height},
                      .pivot = {pivot_x, pivot_y}};
  // The tests look at the merged settings, so a number taken from the fallback must pass too. A
  // rate of 0 is refused, while an animation of 0 frames is allowed.
  if (settings.fps <= 0) xml::fail(element, fmt::format("the animation plays at {} frames a second", settings.fps));
  if (settings.frame_count < 0) xml::fail(element, fmt::format("the animation has {} frames", settings.frame_count));
  return settings;
}

/// Every kind inherits, except the image flips.
std::array<float, attribute_kind_count> inherit_rates_of(const XMLElement& element) {
  // The array starts with indeterminate values; the fill must come before any single rate is set.
  std::array<float, attribute_kind_count> rates;
  rates.fill(1);
  rates[static_cast<size_t>(attribute_kind_t::image_flip_h)] = 0;
  rates[static_cast<size_t>(attribute_kind_t::image_flip_v)] = 0;
  // The editor spells it so.
  const XMLElement* table = xml::field(element, "ineheritRates");
  // Without a table the defaults stand.
  if (!table) return rates;
  // The table overrides only the kinds it lists, the image flips included. If it holds just one
  // known tag with 0, that kind stops inheriting and the others keep their defaults.
  for (const XMLElement* rate = table->FirstChildElement(); rate; rate = rate->NextSiblingElement()) {
    if (const auto kind = kind_of_tag(rate->Name())) {
      // GetText gives null for an empty element, which cannot become a string view, so empty text
      // goes to the number reader instead.
      rates[static_cast<size_t>(*kind)] = xml::number_of(*rate, rate->GetText() ? rate->GetText() : "", rate->Name());
    }
  }
  return rates;
}

/// The older spelling of a field, when the newer one is missing.
std::string text_of_either(const XMLElement& element, const char* name, const char* older) {
  // Presence decides, not content: a newer field that is there but empty still wins over the older
  // one.
  return xml::field(element, name) ? xml::text_field(element, name) : xml::text_field(element, older);
}

// The index is the count of parts already read, so it is the part's place in the list and can be
// used directly on pack.parts. The caller appends the part only after this returns.
part_t part_of(const XMLElement& element, const std::vector<part_t>& earlier) {
  part_t part{.name = xml::text_field(element, "name"),
              .index = static_cast<int>(earlier.size()),
              .parent = xml::int_field(element, "parentIndex", -1),
              .type = xml::choice_field(element, "type", part_type_words, part_type_t::invalid),
              .bounds = xml::choice_field(element, "boundsType", bounds_words, bounds_type_t::invalid),
              .inherit_type = xml::choice_field(element, "inheritType", inherit_words, inherit_type_t::invalid),
              .inherit_rates = inherit_rates_of(element),
              .blend = xml::choice_field(element, "alphaBlendType", blend_words, -1),
              .shown_in_editor = xml::int_field(element, "show", 1) != 0,
              .locked = xml::int_field(element, "locked", 0) != 0,
              .ref_anime_pack = text_of_either(element, "refAnimePack", "ref_animepack"),
              .ref_anime = text_of_either(element, "refAnime", "ref_anime"),
              .ref_effect = xml::text_field(element, "refEffectName"),
              .colour_label = xml::text_field(element, "colorLabel")};
  // Parents come before their children, so that no part can be its own ancestor.
  if (part.parent < -1 || part.parent >= part.index) {
    // The part at index 2 may name -1 (no parent), 0 or 1; both -2 and 2 end here. The lookup in
    // earlier below relies on this test for its range.
    xml::fail(element,
              fmt::format("part \"{}\" names the parent {}, which does not come before it", part.name, part.parent));
  }
  // Starts with the part's own rate for hiding, which stands for a part that inherits by itself or
  // has no parent.
  part.hide_inheritance = part.inherit_rates[static_cast<size_t>(attribute_kind_t::hide)];
  if (part.inherit_type == inherit_type_t::parent && part.parent >= 0) {
    // The parent's value is already settled, so it passes down a whole chain. If a root has 0 and
    // its child and grandchild both inherit from the parent, both get 0, whatever their own tables
    // say.
    part.hide_inheritance = earlier[part.parent].hide_inheritance;
  }
  return part;
}

attribute_t attribute_of(const XMLElement& element, attribute_kind_t kind) {
  attribute_t attribute{.kind = kind};
  xml::for_each_child(element, "key",
                      [&](const XMLElement& key) { attribute.keys.push_back(read_key(key, attribute.kind)); });
  // span_at searches by bisection and needs keys in order of time. A stable sort keeps keys of
  // equal time in file order, and the search then settles on the last of them: of two keys at
  // frame 10, the later in the file gives the value at frame 10.
  std::ranges::stable_sort(attribute.keys, {}, &keyframe_t::time);
  return attribute;
}

using part_indices_t = std::unordered_map<std::string_view, int>;

part_anime_t part_anime_of(const XMLElement& element, const part_indices_t& parts) {
  part_anime_t anime{.part = xml::text_field(element, "partName")};
  // A name that no part bears leaves part_index at its initial value; the name itself is kept
  // either way.
  if (const auto found = parts.find(anime.part); found != parts.end()) anime.part_index = found->second;
  const XMLElement* attributes = xml::field(element, "attributes");
  if (!attributes) return anime;
  xml::for_each_child(*attributes, "attribute", [&](const XMLElement& attribute) {
    // Attribute gives null when there is no tag, hence the empty text in the lookup below.
    const char* tag = attribute.Attribute("tag");
    const auto kind = kind_of_tag(tag ? tag : "");
    // A tag of no known kind is skipped along with its keys, and reading goes on.
    if (!kind) return;
    // An attribute without keys is dropped, because span_at takes the first key without asking
    // whether there is one.
    if (attribute_t read = attribute_of(attribute, *kind); !read.keys.empty()) {
      anime.attributes.push_back(std::move(read));
    }
  });
  return anime;
}

// The map must cover the finished part list, since each part animation looks up its index here and
// is not bound again later.
animation_t animation_of(const XMLElement& element, const settings_t& pack_settings, const part_indices_t& parts) {
  animation_t animation{.name = xml::text_field(element, "name")};
  if (const XMLElement* settings = xml::field(element, "settings")) {
    animation.settings = settings_of(*settings, pack_settings);
  }
  if (const XMLElement* labels = xml::field(element, "labels")) {
    xml::for_each_child(*labels, "value", [&](const XMLElement& label) {
      // A label without a time falls on frame 0.
      animation.labels.push_back({xml::text_field(label, "name"), xml::int_field(label, "time", 0)});
    });
  }
  if (const XMLElement* part_animes = xml::field(element, "partAnimes")) {
    xml::for_each_child(*part_animes, "partAnime", [&](const XMLElement& part_anime) {
      animation.part_animes.push_back(part_anime_of(part_anime, parts));
    });
  }
  return animation;
}

}  // namespace

anime_pack_t read_anime_pack(std::string_view xml) {
  // The document owns the elements that root and the pointers below refer to, so it has to live
  // until the reading is done.
  tinyxml2::XMLDocument document;
  const XMLElement& root = xml::root_of(document, xml, "SpriteStudioAnimePack");
  anime_pack_t pack{.name = xml::text_field(root, "name"), .cell_map_files = xml::value_list(root, "cellmapNames")};
  // The pack has nothing above it to inherit from, so its gaps are filled from default settings.
  if (const XMLElement* settings = xml::field(root, "settings")) pack.settings = settings_of(*settings, {});

  const XMLElement* model = xml::field(root, "Model");
  // A pack that lacks either element simply has no parts.
  const XMLElement* part_list = model ? xml::field(*model, "partList") : nullptr;
  if (part_list) {
    // Each call sees the parts appended so far, which is what part_of checks parents against.
    xml::for_each_child(*part_list, "value",
                        [&](const XMLElement& part) { pack.parts.push_back(part_of(part, pack.parts)); });
  }
  part_indices_t parts;
  // The keys are views of the names inside pack.parts. Adding or moving parts after this could
  // leave them dangling, so the list must stay as it is while the map is in use. Of parts that
  // share a name, emplace keeps the first.
  for (const part_t& part : pack.parts) parts.emplace(part.name, part.index);

  if (const XMLElement* animations = xml::field(root, "animeList")) {
    xml::for_each_child(*animations, "anime", [&](const XMLElement& animation) {
      pack.animations.push_back(animation_of(animation, pack.settings, parts));
    });
  }
  return pack;
}

}  // namespace articulated::project
