#pragma once

#include <tinyxml2.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/articulated/project/project.h"

// The shared words of the editor's files: fields are child elements found by name, lists are a container of repeated
// children, and a missing field keeps its default. Every fault throws `format_error_t` at its element's line.
namespace articulated::project::xml {

using tinyxml2::XMLElement;

[[noreturn]] void fail(const XMLElement& at, std::string text);

/// Parses the text and gives its root element, which must have that name.
const XMLElement& root_of(tinyxml2::XMLDocument& document, std::string_view xml, const char* name);

/// The first child of that name, or null.
const XMLElement* field(const XMLElement& parent, const char* name);

/// The text of the field as written; empty when it is missing.
std::string text_field(const XMLElement& parent, const char* name);

/// Numbers that the field, trimmed, gives separated by single spaces; a missing field gives the fallback.
int int_field(const XMLElement& parent, const char* name, int fallback);
float float_field(const XMLElement& parent, const char* name, float fallback);
/// Only 1 is true.
bool bool_field(const XMLElement& parent, const char* name, bool fallback);
std::array<float, 2> pair_field(const XMLElement& parent, const char* name, std::array<float, 2> fallback);
/// Missing: 0, 0.
std::array<int, 2> whole_pair_field(const XMLElement& parent, const char* name);
/// So many numbers of a text, separated by blanks.
std::vector<float> numbers_of(const XMLElement& at, std::string_view text, size_t count, std::string_view what);

/// One number of a text; `what` names it in the error.
float number_of(const XMLElement& at, std::string_view text, std::string_view what);
int whole_number_of(const XMLElement& at, std::string_view text, std::string_view what);
/// AARRGGBB in hexadecimal digits of either case.
uint32_t argb_of(const XMLElement& at, std::string_view text);

/// One of the words, compared exactly; a missing or unknown word gives the fallback.
template <class Enum, size_t N>
Enum choice_field(const XMLElement& parent, const char* name, const std::pair<std::string_view, Enum> (&words)[N],
                  Enum fallback) {
  const XMLElement* element = field(parent, name);
  const char* text = element ? element->GetText() : nullptr;
  if (!text) return fallback;
  for (const auto& [word, choice] : words) {
    if (word == text) return choice;
  }
  return fallback;
}

/// Every child of that name.
template <class Visit>
void for_each_child(const XMLElement& parent, const char* name, Visit&& visit) {
  for (const XMLElement* child = parent.FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
    visit(*child);
  }
}

/// The texts of the `value` children of the list field.
std::vector<std::string> value_list(const XMLElement& parent, const char* name);

constexpr std::pair<std::string_view, wrap_mode_t> wrap_words[] = {
    {"clamp", wrap_mode_t::clamp}, {"repeat", wrap_mode_t::repeat}, {"mirror", wrap_mode_t::mirror}};
// The editor spells it so.
constexpr std::pair<std::string_view, filter_mode_t> filter_words[] = {{"nearlest", filter_mode_t::nearest},
                                                                       {"linear", filter_mode_t::linear}};

}  // namespace articulated::project::xml
