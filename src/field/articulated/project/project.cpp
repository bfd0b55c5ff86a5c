/*
 * Translates attribute kinds to the four-letter tags of the files and back, through one table
 * indexed by the kind's number.
 */
#include "field/articulated/project/project.h"

#include <algorithm>

namespace articulated::project {
namespace {

// The order must match the enum's: POSX stands at 1 because position_x is 1.
constexpr std::array<std::string_view, attribute_kind_count> tags = {
    "CELL", "POSX", "POSY", "POSZ", "ROTX", "ROTY", "ROTZ", "SCLX", "SCLY", "ALPH", "PRIO",
    "FLPH", "FLPV", "HIDE", "VCOL", "VERT", "PVTX", "PVTY", "ANCX", "ANCY", "SIZX", "SIZY",
    "IFLH", "IFLV", "UVTX", "UVTY", "UVRZ", "UVSX", "UVSY", "BNDR", "USER", "IPRM", "EFCT"};

}  // namespace

std::string_view tag_of(attribute_kind_t kind) { return tags.at(static_cast<size_t>(kind)); }

// A position in the table is the kind's number; an unlisted tag gives nothing.
std::optional<attribute_kind_t> kind_of_tag(std::string_view tag) {
  const auto found = std::ranges::find(tags, tag);
  if (found == tags.end()) return std::nullopt;
  return static_cast<attribute_kind_t>(found - tags.begin());
}

}  // namespace articulated::project
