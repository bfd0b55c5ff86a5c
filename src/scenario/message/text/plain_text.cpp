/*
 * Rewrites marked-up messages as plainer strings. `ExpandGlobalWords` puts script variables in
 * place of their marks, `ReplaceGroups` does the copying for both functions that strip groups, and
 * `PlainMessageText` chains the steps, with the expansion first, so that the byte limit applies
 * while ruby and tags are still in.
 */
#include "scenario/message/text/plain_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "base/log/log.h"
#include "device/font/markup.h"
#include "platform/text/sjis.h"
#include "script/variables/variables.h"

namespace {

constexpr size_t nowhere = std::string_view::npos;

/// Copies a text, with `replace(inside)` in place of each group.
template <class Replace>
std::string ReplaceGroups(std::string_view text, std::string_view open, std::string_view close, Replace replace) {
  std::string result;
  // In Shift-JIS the second byte of a character can equal a bracket, hence the search through
  // `sjis::find`.
  for (size_t start; (start = sjis::find(text, open)) != nowhere;) {
    const size_t inside = start + open.size();
    const size_t end = sjis::find(text, close, inside);
    // When `end` is `nowhere` the length is huge and `substr` clamps it, so the group is all that
    // remains.
    result.append(text.substr(0, start)).append(replace(text.substr(inside, end - inside)));
    text = end == nowhere ? "" : text.substr(end + close.size());
  }
  return result.append(text);
}

/// No digits make 0, and too many a number that names no word.
int32_t WordNumber(std::string_view digits) {
  int32_t number = digits.empty() ? 0 : INT32_MAX;
  // On overflow `from_chars` leaves the number as it was, so INT32_MAX stays and `GetGlobalWord`
  // rejects it.
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

}  // namespace

std::string GetGlobalWord(int32_t number) {
  const char* variable = number % 2 == 0 ? "Result" : "Code";
  switch (number) {
    case 0:
    case 1: return std::to_string(GetVar(variable));
    case 2:
    case 3: return std::to_string(static_cast<uint32_t>(GetVar(variable)));
    case 4:
    case 5: return fmt::format("{:g}", GetVarF(variable));
  }
  LogPrintf("GetGlobalWord: error. no(%d)", number);
  return {};
}

std::string ExpandGlobalWords(std::string_view text) {
  std::string result;
  // Words go straight into the result and are not searched for marks again. With "Result" at 7,
  // "HP #0!" becomes "HP 7!".
  for (size_t mark; result.size() < max_expanded_bytes && (mark = sjis::find(text, "#")) != nowhere;) {
    result.append(text.substr(0, mark));
    text.remove_prefix(mark + 1);
    const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    result.append(GetGlobalWord(WordNumber(digits)));
    text.remove_prefix(digits.size());
  }
  return std::string(sjis::truncate(result.append(text), max_expanded_bytes));
}

std::string StripRuby(std::string_view text) {
  return ReplaceGroups(text, "{", "}", [](std::string_view group) {
    // "{base/ruby}" leaves "base", but a group without a slash leaves nothing.
    const size_t slash = sjis::find(group, "/");
    return group.substr(0, slash == nowhere ? 0 : slash);
  });
}

std::string StripGroups(std::string_view text, std::string_view open, std::string_view close) {
  return ReplaceGroups(text, open, close, [](std::string_view) { return ""; });
}

std::string PlainMessageText(std::string_view text) { return StripColourTags(StripRuby(ExpandGlobalWords(text))); }
