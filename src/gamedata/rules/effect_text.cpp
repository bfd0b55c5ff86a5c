/*
 * Turns the power of an effect into a line of text built from numbered words and format strings of
 * the text table. The rate and the base are rounded first, and which of them remain decides the
 * format. The text is cut to length and only then coloured.
 */
#include "gamedata/rules/effect_text.h"

#include <cstdlib>

#include "gamedata/text/text_table.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace velmo {
namespace {

namespace label {
constexpr int32_t plus = 7;
constexpr int32_t minus = 8;
constexpr int32_t maximum = 13;
constexpr int32_t rate_format = 14;
constexpr int32_t rate_and_base_format = 15;
constexpr int32_t base_format = 16;
constexpr int32_t before_power_names = 66;  ///< Plus the kind of power.
}  // namespace label

constexpr size_t max_text_bytes = 1023;

const char* word(int32_t number) { return get_bt_text_entry(number).c_str(); }

basic_string_t power_in_words(const power_parameters_t& power) {
  // The rate is a change on top of 100%: a rate of 0.5 with a base of -3 gives 150, the minus word
  // and 3. The sign is a word of its own, so the number is passed without it.
  const int32_t percentage = math::round_to_even(power.rate * 100 + 100);
  const int64_t base = math::round_to_even(power.base);
  const char* const sign = word(base < 0 ? label::minus : label::plus);
  // At 0%, a rate of -1, only the signed base is shown, without the name of the power.
  if (percentage == 0) return basic_string_t::format(word(label::base_format), sign, std::abs(base));

  const char* const prefix = power.sub_kind() == power_sub_kind_t::maximum ? word(label::maximum) : "";
  const char* const name = word(label::before_power_names + static_cast<int32_t>(power.kind()));
  if (base == 0) return basic_string_t::format(word(label::rate_format), prefix, name, percentage);
  return basic_string_t::format(word(label::rate_and_base_format), prefix, name, percentage, sign, std::abs(base));
}

basic_string_t in_colour_of(power_kind_t kind, std::string_view text) {
  struct colour_t {
    int red, green, blue;
  };
  constexpr colour_t of_body{0x40, 0x20, 0xff};
  constexpr colour_t of_mind{0xff, 0x40, 0x20};
  // Hp and physical share one colour; the other kinds get the second.
  const auto [red, green, blue] = kind == power_kind_t::hp || kind == power_kind_t::physical ? of_body : of_mind;
  return basic_string_t::format("[%02x%02x%02x]%s[]", red, green, blue, text);
}

}  // namespace

basic_string_t describe_effect(const active_effect_t& effect, bool coloured) {
  const power_parameters_t* power = effect.power();
  // Kinds outside this range have no text, so the name lookup is not reached for them.
  if (!power || power->kind() < power_kind_t::hp || power->kind() > power_kind_t::magical) return {};
  // Cutting before colouring keeps the mark-up whole; its 10 bytes come on top of the limit.
  const basic_string_t text = sjis::truncate(power_in_words(*power), max_text_bytes);
  return coloured ? in_colour_of(power->kind(), text) : text;
}

basic_string_t describe_effect_list(const effect_list_t& effects, bool coloured) {
  for (const active_effect_t& effect : effects) {
    if (basic_string_t text = describe_effect(effect, coloured); !text.empty()) return text;
  }
  return {};
}

}  // namespace velmo
