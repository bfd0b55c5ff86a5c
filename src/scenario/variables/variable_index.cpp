/*
 * Collects names and their comments from Shift-JIS text in one pass, cutting what has been read
 * off the front of a view. Everything up to the heading is passed over, and the list ends at the
 * name "end" or with the text.
 */
#include "scenario/variables/variable_index.h"

#include <algorithm>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "platform/text/sjis.h"

namespace {

// None of these can be the second byte of a character.
constexpr std::string_view line_ends = "\r\n";
constexpr std::string_view token_ends = "\r\n\t";

bool StartsName(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ContinuesName(char c) { return StartsName(c) || (c >= '0' && c <= '9'); }

/// Takes up to `count` bytes off the front.
std::string_view Take(std::string_view& text, size_t count) {
  // A failed search passes `npos`, which takes all that is left; the loops below rely on this to
  // come to an end.
  const std::string_view front = text.substr(0, count);
  text.remove_prefix(front.size());
  return front;
}

// The heading must fill a whole piece between tabs or line ends.
std::string_view AfterHeading(std::string_view text) {
  while (!text.empty() && Take(text, text.find_first_of(token_ends)) != "グローバル変数インデックス"_sjis)
    Take(text, 1);
  return text;
}

// From "\t// Door open\r\n" this returns "Door open" and leaves the line end for the caller.
std::string_view TakeComment(std::string_view& text) {
  Take(text, text.find('/'));
  Take(text, text.find_first_not_of("/\t "));
  return Take(text, text.find_first_of(line_ends));
}

}  // namespace

std::vector<IndexedVariable> ParseVariableIndex(std::string_view text) {
  std::vector<IndexedVariable> variables;
  for (text = AfterHeading(text); !text.empty();) {
    if (text.starts_with("\n/") || text.starts_with("\r/")) {
      // The search starts at 1 to pass the line end in front, and leaves the next one, so that a
      // following comment line is recognised too.
      Take(text, text.find_first_of(line_ends, 1));
    } else if (StartsName(text.front())) {
      const std::string name(Take(text, std::ranges::find_if_not(text, ContinuesName) - text.begin()));
      if (name == "end") break;
      variables.push_back({name, std::string(TakeComment(text))});
    } else {
      // Steps over a whole character, since the second byte of a Japanese one can look like a
      // letter.
      Take(text, sjis::first_character(text).size());
    }
  }
  return variables;
}

std::vector<IndexedVariable> LoadVariableIndex() {
  const auto file = LoadFile(GetResourcePath(ResourceKey::Script, "_variable.esc"));
  return ParseVariableIndex(file ? platform::as_text(*file) : "");
}
