/*
 * Creates, names, patches, captures and wipes pictures from Lua and compares the drawn screen
 * pixel by pixel. The first tests use the plain picture fixture. Wipes adds a rule image and the
 * transition shader, and the last fixture has a window taller than the virtual screen, to check
 * clipping and the curtain over the margins.
 */
#include <fstream>
#include <iterator>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/process/process_stack.h"
#include "base/settings/options.h"
#include "bindings/hooks.h"
#include "bindings/picture/picture_test.h"
#include "platform/files/drives.h"
#include "scenario/picture/capture.h"
#include "scenario/picture/curtain.h"

using platform::Image;
using testing::HasSubstr;

namespace {

using Visuals = PictureTest;

TEST_F(Visuals, LieByPriorityAndThenFromRightToLeft) {
  // Visuals without a name become "BG" for a layer and "sp0000", "sp0001" for sprites. "right" is
  // moved to x 512 and therefore lies behind "left" at 0.
  Lua(R"(_sprite("dot", "", 0, 0, "", false) _sprite("dot", "", 0.5, 0, "", false)
         fill("left", 0, 0, 0) fill("right", 0, 0, 0) add(MOVE_TO, 0.5, 0) apply()
         fill("top", 0, 0, 0, 200) fill("", 0, 0, 0))");
  EXPECT_EQ(Names(), "BG right left sp0000 sp0001 top");
  // Priority and renaming find a visual by the beginning of its name, so 'TO' reaches "top"
  // without regard to case and 'le' reaches "left". Clearing 'sp' does not take everything that
  // begins so, as "sp0001" stays.
  Lua("_priority('TO', 0) _rename('le', 'new') _clear('sp') _clear('SP0000')");
  EXPECT_EQ(Names(), "BG top right new sp0001");
  // The second argument is the kind to look for: the layer "new" is found with 3 and not with 4,
  // the sprite with 4.
  EXPECT_EQ(Eval("_is_exist('NEW', 3), _is_exist('new', 4), _is_exist('sp0001', 4)"), "true false true");
  // Clears everything except the background.
  Lua("_clear('*bg')");
  EXPECT_EQ(Names(), "BG");
}

TEST_F(Visuals, OneThatCannotBeMadeStillRemovesItsNamesake) {
  // Covers a missing file, a copy of an unknown visual, a missing sprite, an unknown capture
  // source and a capture scaled far too large. Each time the "a" filled just before must be gone.
  for (const char* call :
       {"picture('missing', 'a')", "picture('#missing', 'a')", "_sprite('missing', 'a', 0, 0, '', false)",
        "_capture('a', 'missing', -1, 1, 0)", "_capture('a', '', -1, 1e6, 0)"}) {
    Lua(std::string("fill('a', 0, 0, 0) ") + call);
    EXPECT_EQ(Names(), "") << call;
  }
  EXPECT_THAT(folder.log(), HasSubstr("visual\\missing"));
}

TEST_F(Visuals, PicturesRepeatAreCopiedAndPatched) {
  WritePicture("bmp\\visual\\tile.png", Image({600, 20}, red));
  WritePicture("bmp\\visual\\spot.png", Image({4, 4}, blue));
  std::string seen;
  // Collects the reported item names in order. Each patch is reported, even a repeated one, but
  // copying a visual adds nothing.
  bindings::SetMeFlagHook = [&](std::string_view item, int) { seen += item; };
  LimitDifferenceCG = 1;
  Lua(R"(_layer("tile", "", 0, 0, 0, 0, -1, 1, 2) _patch("spot", "", 511, 0) _patch("spot", "", 520, 0)
         picture("#", "copy") add(MOVE_BY, 0, 0.5) apply())");
  const Image screen = Draw();
  EXPECT_EQ(CountPixels(screen, {0, 0, 1024, 576}, blue), 4 * 16);
  EXPECT_TRUE(RegionIs(screen, {511, 288 + 20, 515, 288 + 24}, blue));
  // The tile of 600 by 20 is repeated twice downwards, which makes 40 rows, and the copy is moved
  // by half of 576, so it ends at 288 + 40.
  EXPECT_EQ(DrawnBounds(screen), (math::Rect{0, 0, 600, 288 + 40}));
  EXPECT_EQ(seen, "tilespotspot");
  EXPECT_FALSE(FindFile(GetResourcePath(ResourceKey::User, "LimitDifferenceCGCheck.dat")));
}

TEST_F(Visuals, ASpriteShowsOnlyAfterAnAnimationCommand) {
  // Naming an animation when the sprite is made is not enough to show it. The ANIMATION command
  // below does that.
  Lua("_sprite('dot', 'a', 0.5, 0.5, 'IDLE', true)");
  EXPECT_EQ(DrawnBounds(Draw()), math::Rect{});
  Lua("add(ANIMATION, 1, 0, 0, 0, 'IDLE') add(SCALE, 2, 2) apply()");
  EXPECT_EQ(DrawnBounds(Draw()), (math::Rect{512, 288, 528, 304}));
  // The copy is visible without a command of its own and survives the clearing of "a". It is back
  // at 8 by 8 pixels, so the doubled scale was not copied.
  Lua("_sprite('#a', 'copy', 0, 0, '', false) _clear('a')");
  EXPECT_EQ(DrawnBounds(Draw()), (math::Rect{0, 0, 8, 8}));
}

TEST_F(Visuals, ACaptureKeepsTheScreenAndCanRenewItself) {
  Lua("fill('a', 255, 0, 0) _capture('', '', -1, 1, 0)");
  // A capture without a name becomes the background and replaces the layer it was taken from.
  EXPECT_EQ(Names(), "BG");
  Lua("_capture('small', 'BG', 5, 0.5, 2) fill('', 0, 0, 255)");
  // Measured against the blue fill, the capture at the scale 0.5 is centred and half as wide and
  // high as the screen.
  EXPECT_EQ(DrawnBounds(Draw(), blue), (math::Rect{256, 144, 768, 432}));

  // The capture renews itself every 2 seconds. After 1.25 it still shows the old red, and after
  // 2.5 it takes the green screen.
  for (const uint32_t expected : {red, green}) {
    UpdateVisuals(1.25);
    ClearScreen(green);
    RunPeriodicCapture();
    EXPECT_TRUE(PixelIs(Draw(), {512, 288}, expected));
  }
  // The 0.5 seconds beyond the interval are carried over to the next one, not discarded.
  EXPECT_EQ(PeriodicCapture.elapsed, 0.5);
}

// Reads from the "game" folder beside the one that holds the program. If the file cannot be
// opened, the result is an empty string.
std::string SampleFile(std::string_view name) {
  std::ifstream file(platform::program_file().parent_path().parent_path() / "game" / name);
  return {std::istreambuf_iterator<char>(file), {}};
}

struct Wipes : PictureTest {
  Wipes() {
    Image rule({256, 1}, 0);
    // The alpha falls from 255 on the left to 0 on the right, so a wipe by this rule starts at the
    // left edge.
    for (int x = 0; x < 256; ++x) rule.at(x, 0) = argb::with_alpha(argb::white, 255 - x);
    WritePicture("bmp\\trans\\ramp.png", rule);
    WritePicture("bmp\\visual\\red.png", Image({1024, 576}, red));
    folder.write("shader\\transition.fx", SampleFile("shader/transition.fx"));
  }
};

TEST_F(Wipes, FollowTheRuleWithAHardOrASoftEdge) {
  const struct {
    int shaders;
    double smooth;
    uint32_t before_the_middle;
  } cases[] = {{1, 0, red}, {0, 0.5, red}, {1, 0.5, 0xFFBF0040}};
  for (const auto& c : cases) {
    for (const char* make : {"picture('red', 'a')", "fill('a', 255, 0, 0)"}) {
      SCOPED_TRACE(fmt::sprintf("%d %f %s", c.shaders, c.smooth, make));
      ShaderEnable = c.shaders;
      // The alpha drives the wipe: it is set to 0 and then rises to 1 within two seconds.
      Lua(fmt::sprintf("fill('', 0, 0, 255) %s _trans('', 'ramp', %f) add(ALPHA, 0) add(ALPHA, 1, 0, 2) apply()", make,
                       c.smooth));
      EXPECT_TRUE(RegionIs(Draw(), {0, 0, 1024, 576}, blue));
      UpdateVisuals(1);
      const Image half = Draw();
      EXPECT_TRUE(RegionIs(half, {0, 0, 240, 576}, red));
      EXPECT_TRUE(PixelIs(half, {384, 100}, c.before_the_middle, 5));
      EXPECT_TRUE(RegionIs(half, {780, 0, 1024, 576}, blue));
      UpdateVisuals(1);
      EXPECT_TRUE(RegionIs(Draw(), {0, 0, 1024, 576}, red));
    }
  }
  // Without a rule the alpha blends the whole picture evenly again, half red and half blue.
  Lua("_trans('a', '', 0) add(ALPHA, 0.5) apply()");
  EXPECT_TRUE(RegionIs(Draw(), {0, 0, 1024, 576}, 0xFF7F0080));
}

/// The virtual screen is 800 by 450, with 75 pixels above and below.
struct VisualsWithMargins : PictureTest {
  VisualsWithMargins() : PictureTest({800, 600}) {}
};

TEST_F(VisualsWithMargins, KeepWithinTheVirtualScreen) {
  // The layer is far too tall and must be cut at the lower margin. Its width of 512 becomes 400 at
  // the scale 800 / 1024, starting at 200, and its top is at 75 + 225 = 300.
  Lua("_setbgcolor(0, 0, 255) _layer('', 'a', 255, 255, 0, 0, -1, 512, 5000) add(MOVE_TO, 0.25, 0.5) apply()");
  const Image screen = Draw();
  EXPECT_EQ(DrawnBounds(screen), (math::Rect{0, 75, 800, 525}));
  EXPECT_EQ(CountPixels(screen, {0, 0, 800, 600}, red), 400 * 225);
  EXPECT_TRUE(RegionIs(screen, {200, 300, 600, 525}, red));
  Lua("_clear('')");
  // Clearing everything also takes away the background colour.
  EXPECT_EQ(DrawnBounds(Draw()), math::Rect{});
}

TEST_F(VisualsWithMargins, TheCurtainClosesOverAProcessBelow) {
  // Paints the entire window white, margins included, so anything darker there comes from the
  // curtain.
  struct WhiteProcess : CProcess {
    WhiteProcess() : CProcess("Battle") {}
    int Draw() override {
      ClearScreen(argb::white);
      return 1;
    }
  };
  StartProcess<WhiteProcess>();
  const struct {
    const char* call;
    int covered_rows;
    uint32_t colour;
  } cases[] = {{"_curtain(true, 0)", 75, argb::black},    {"_curtain(true, 0.4)", 30, 0xFFCCCCCC},
               {"_curtain(true, 3)", 0, argb::white},     {"_curtain(false, 3)", 75, argb::black},
               {"_curtain(false, 0.25)", 75, 0xFF808080}, {"_curtain(false, 0)", 0, argb::white}};
  for (const auto& c : cases) {
    Lua(c.call);
    const Image screen = Draw();
    EXPECT_TRUE(PixelIs(screen, {0, 2}, c.colour)) << c.call;
    EXPECT_TRUE(PixelIs(screen, {799, 597}, c.colour)) << c.call;
    // One row is spared at each edge of the curtain, so the comparison does not depend on how the
    // edge itself is rounded.
    EXPECT_TRUE(RegionIs(screen, {0, c.covered_rows + 1, 800, 599 - c.covered_rows}, argb::white)) << c.call;
  }
  // The process is released here, while the device that it draws on still exists.
  ReleaseAllProcesses();
}

}  // namespace
