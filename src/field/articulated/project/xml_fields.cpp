/*
 * Reads typed values out of the child elements of the editor's XML files. A field is found by
 * name, its text is trimmed and converted, and a text that does not convert throws
 * `format_error_t` with the element's line. The numeric readers all end in `number_of`, so they
 * share its rules for what a number is. A missing field gives a fallback, but a numeric field that
 * is present and empty is a fault.
 */
#include "field/articulated/project/xml_fields.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/text/split.h"

namespace articulated::project::xml {
namespace {

/// Larger whole numbers would overflow where the reader adds two of them.
constexpr double largest_whole_number = 1e9;

// Text of blanks alone must return early, as there is no last character to measure to. For " 12 "
// the first is at 1 and the last at 2, which gives a length of 2.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A missing element and one without text both give an empty view, so callers that treat them
// differently test the element first. The view points into the document.
std::string_view field_text(const XMLElement* element) {
  const char* text = element ? element->GetText() : nullptr;
  return text ? std::string_view(text) : std::string_view();
}

}  // namespace

void fail(const XMLElement& at, std::string text) { throw format_error_t{at.GetLineNum(), std::move(text)}; }

const XMLElement& root_of(tinyxml2::XMLDocument& document, std::string_view xml, const char* name) {
  if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    throw format_error_t{document.ErrorLineNum(), fmt::format("the XML does not parse: {}", document.ErrorName())};
  }
  const XMLElement* root = document.RootElement();
  if (!root || std::string_view(root->Name()) != name) {
    throw format_error_t{root ? root->GetLineNum() : 1, fmt::format("the file is no <{}>", name)};
  }
  return *root;
}

const XMLElement* field(const XMLElement& parent, const char* name) { return parent.FirstChildElement(name); }

std::string text_field(const XMLElement& parent, const char* name) {
  return std::string(field_text(field(parent, name)));
}

float number_of(const XMLElement& at, std::string_view text, std::string_view what) {
  std::string_view digits = trimmed(text);
  // `from_chars` does not accept a leading plus sign.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be used up, so "12px" fails. `from_chars` also reads "inf" and "nan",
  // hence the test for a finite value.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
    fail(at, fmt::format("{} \"{}\" is no number", what, text));
  }
  return value;
}

// Fractions are cut towards zero: "12.9" gives 12 and "-12.9" gives -12. The range is checked
// before the cast, which is undefined for values that an int cannot hold.
int whole_number_of(const XMLElement& at, std::string_view text, std::string_view what) {
  const double value = number_of(at, text, what);
  if (std::fabs(value) > largest_whole_number) fail(at, fmt::format("{} {} is out of range", what, text));
  return static_cast<int>(std::trunc(value));
}

int int_field(const XMLElement& parent, const char* name, int fallback) {
  const XMLElement* element = field(parent, name);
  return element ? whole_number_of(*element, field_text(element), name) : fallback;
}

float float_field(const XMLElement& parent, const char* name, float fallback) {
  const XMLElement* element = field(parent, name);
  return element ? number_of(*element, field_text(element), name) : fallback;
}

// Other texts, "true" among them, give false, and so does an empty element even when the fallback
// is true.
bool bool_field(const XMLElement& parent, const char* name, bool fallback) {
  const XMLElement* element = field(parent, name);
  return element ? trimmed(field_text(element)) == "1" : fallback;
}

std::vector<float> numbers_of(const XMLElement& at, std::string_view text, size_t count, std::string_view what) {
  // Dropping empty pieces lets several blanks stand between two numbers without changing the
  // count.
  const auto pieces = sjis::split(trimmed(text), " \t", sjis::EmptyPieces::Drop);
  if (pieces.size() != count) fail(at, fmt::format("{} \"{}\" is not {} numbers", what, text, count));
  std::vector<float> numbers;
  for (const std::string_view piece : pieces) numbers.push_back(number_of(at, piece, what));
  return numbers;
}

std::array<float, 2> pair_field(const XMLElement& parent, const char* name, std::array<float, 2> fallback) {
  const XMLElement* element = field(parent, name);
  if (!element) return fallback;
  const std::vector<float> numbers = numbers_of(*element, field_text(element), 2, name);
  return {numbers[0], numbers[1]};
}

std::array<int, 2> whole_pair_field(const XMLElement& parent, const char* name) {
  const XMLElement* element = field(parent, name);
  if (!element) return {0, 0};
  const auto pieces = sjis::split(trimmed(field_text(element)), " \t", sjis::EmptyPieces::Drop);
  if (pieces.size() != 2) fail(*element, fmt::format("{} \"{}\" is not 2 numbers", name, field_text(element)));
  return {whole_number_of(*element, pieces[0], name), whole_number_of(*element, pieces[1], name)};
}

uint32_t argb_of(const XMLElement& at, std::string_view text) {
  const std::string_view digits = trimmed(text);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The length is checked as well because `from_chars` would accept fewer digits: "FF00FF" would
  // otherwise pass with an alpha of 0.
  if (digits.size() != 8 || error != std::errc{} || end != digits.data() + digits.size()) {
    fail(at, fmt::format("\"{}\" is no colour of eight hexadecimal digits", text));
  }
  return value;
}

// An empty <value> stays in the list as an empty string, so later entries keep their positions. A
// missing list gives an empty one.
std::vector<std::string> value_list(const XMLElement& parent, const char* name) {
  std::vector<std::string> values;
  if (const XMLElement* list = field(parent, name)) {
    for_each_child(*list, "value", [&](const XMLElement& value) { values.emplace_back(field_text(&value)); });
  }
  return values;
}

}  // namespace articulated::project::xml
