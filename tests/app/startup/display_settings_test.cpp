/*
 * Feeds a table of stored formats and adapter abilities to the choice of a depth format and
 * compares the outcome.
 */
#include "app/startup/display_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using gfx::Format;

TEST(DisplaySettings, TheStoredDepthFormatGivesWayToTheBestThatTheAdapterTakes) {
  const struct {
    Format stored;
    std::vector<Format> accepted;
    Format chosen;
  } cases[] = {
      {Format::Unknown, {Format::D16, Format::D24X4S4, Format::D24S8}, Format::D24S8},
      {Format::D16, {Format::D16, Format::D24S8}, Format::D16},
      {Format::D24X4S4, {Format::D24X4S4, Format::D24S8}, Format::D24X4S4},
      {Format::D32, {Format::D16, Format::D24S8}, Format::D24S8},
      {Format::Unknown, {Format::D16, Format::D24X4S4}, Format::D24X4S4},
      {Format::D24S8, {Format::D16}, Format::D15S1},
  };
  // A stored format that the adapter takes is kept, even D16 beside D24S8. In the last row only
  // D16 is on offer, yet D15S1 is expected, so the last resort is returned without the predicate's
  // consent.
  for (const auto& c : cases) {
    const auto accepts = [&](Format format) { return std::ranges::find(c.accepted, format) != c.accepted.end(); };
    EXPECT_EQ(ChooseDepthFormat(c.stored, accepts), c.chosen) << static_cast<int>(c.stored);
  }
}
