/*
 * Checks the arithmetic of view_t: how a child's view is placed under its parent's, and how a view
 * tints a colour.
 */
#include "vlib/node/view.h"

#include <gtest/gtest.h>

namespace velmo::graphic {
namespace {

TEST(View, PlacesAChildUnderItsParent) {
  // In the first case x is 10 + 5 * 2 * 1.5 = 25. Scales within a hair of 1 snap to it, but only
  // when both axes are, so 0.99995 survives beside a 2.
  const struct {
    const char* what;
    view_t parent, child, expected;
  } cases[] = {
      {"the offset takes both scales", {.x = 10, .sx = 2}, {.x = 5, .y = 4, .sx = 1.5}, {.x = 25, .y = 4, .sx = 3}},
      {"nearly 1 is 1", {.x = 1, .sx = 0.99995}, {.x = 100, .sy = 1.00004}, {.x = 101}},
      {"but only for both axes", {.sx = 0.99995}, {.sy = 2}, {.sx = 0.99995, .sy = 2}},
      {"factors multiply",
       {.alpha = 0.5, .brightness = 2, .third_factor = 3},
       {.alpha = 0.5, .brightness = 0.25, .third_factor = 2},
       {.alpha = 0.25, .brightness = 0.5, .third_factor = 6}},
      {"an absolute child starts anew", {.x = 10, .alpha = 0}, {.absolute = true}, {.absolute = true}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.parent.placed(c.child), c.expected) << c.what;
}

TEST(View, FadesAndDarkensButNeverBrightens) {
  // Alpha 80 is halved to 40, while a brightness above 1 counts as 1.
  EXPECT_EQ((view_t{.alpha = 0.5, .brightness = 2}.tint(0x80FF8040)), 0x40FF8040u);
  EXPECT_EQ((view_t{.alpha = 0.5, .brightness = 0.5}.tint(0x80FF8040)), 0x40804020u);
  // Both ends are clamped: three times 80 stops at FF, and a negative brightness gives black.
  EXPECT_EQ((view_t{.alpha = 3, .brightness = -1}.tint(0x80FF8040)), 0xFF000000u);
}

}  // namespace
}  // namespace velmo::graphic
