/*
 * Prints sides and directions as words for log messages, falling back on the number.
 */
#include "gamedata/text/data_log.h"

#include <initializer_list>
#include <ostream>
#include <string_view>

namespace velmo {
namespace {

std::ostream& print_named(std::ostream& out, int32_t number, std::initializer_list<std::string_view> names,
                          std::string_view what) {
  // A name's position is its number, so the order of the lists matters: side 2 prints "en".
  // Negative numbers take the fallback too.
  if (number >= 0 && number < std::ssize(names)) return out << names.begin()[number];
  return out << what << '(' << number << ')';
}

}  // namespace

std::ostream& print_group(std::ostream& out, int32_t side) {
  return print_named(out, side, {"none", "pc", "en"}, "group");
}

std::ostream& print_direction(std::ostream& out, int32_t direction) {
  return print_named(out, direction, {"north", "east", "south", "west"}, "dir");
}

}  // namespace velmo
