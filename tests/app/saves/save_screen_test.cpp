#include <algorithm>
#include <vector>

#include "app/support/tale_test.h"
#include "base/settings/registry.h"
#include "device/support/pictures.h"
#include "frontend/overlay/overlay_stack.h"
#include "platform/image/argb.h"

namespace {

/// The list's slot numbers: left of the dates, below the heading.
constexpr int numbers_left = 44, numbers_right = 100, numbers_top = 70;

/// Light grey or white, unlike the gold of the frames and the blue of the cursor.
bool IsLetter(uint32_t pixel) {
  const int r = argb::red(pixel), g = argb::green(pixel), b = argb::blue(pixel);
  return std::min({r, g, b}) > 120 && std::max({r, g, b}) - std::min({r, g, b}) < 40;
}

/// The heights of the bands of letters, from the top down.
std::vector<int> LineHeights(const platform::Image& screen, int scale_numerator, int scale_denominator) {
  const auto scaled = [&](int length) { return length * scale_numerator / scale_denominator; };
  std::vector<int> heights;
  int height = 0;
  for (int y = scaled(numbers_top); y < screen.size().height; ++y) {
    bool letters = false;
    for (int x = scaled(numbers_left); x < scaled(numbers_right) && !letters; ++x) letters = IsLetter(screen.at(x, y));
    if (letters) {
      ++height;
    } else if (height > 0) {
      heights.push_back(std::exchange(height, 0));
    }
  }
  return heights;
}

class SaveScreen : public TaleTest {
 protected:
  /// From a story, at a window size of that width and nine-sixteenths of it.
  void ExpectOnlyWholeRows(int width) {
    WriteRegistryDword(width, main_section, "ScreenWidth");
    WriteRegistryDword(width * 9 / 16, main_section, "ScreenHeight");
    WriteTale("function labels.top() save_point('Road', false) _LoadMenu() narrate 'A page.' end");
    Play("wait 40");
    ASSERT_TRUE(IsOverlayOpen(OverlayKind::LoadMenu));
    Play("wait 20");
    const platform::Image screen = game.picture();
    SaveShot(screen, fmt::format("load-list-{}", width));
    std::vector<int> heights = LineHeights(screen, width, 1024);
    ASSERT_GT(heights.size(), 10u);
    const int last = heights.back();
    std::ranges::nth_element(heights, heights.begin() + heights.size() / 2);
    EXPECT_NEAR(last, heights[heights.size() / 2], 1) << "as high as the other rows' letters";
  }
};

TEST_F(SaveScreen, TheListShowsOnlyWholeRows) { ExpectOnlyWholeRows(1024); }

TEST_F(SaveScreen, TheListShowsOnlyWholeRowsWhenScaled) { ExpectOnlyWholeRows(1280); }

}  // namespace
