/*
 * Finds a token's index in the keyword table, ignoring case; a word not listed gives the table's
 * size.
 */
#include "field/format/keywords.h"

#include <algorithm>

#include "platform/text/sjis.h"

int FindExtendKeyword(const char* token) {
  if (!token) return extend_word::unknown;
  const auto found = std::ranges::find_if(
      ExtendKeywordTable, [token](std::string_view word) { return sjis::equal_ignoring_case(word, token); });
  return static_cast<int>(found - ExtendKeywordTable.begin());
}
