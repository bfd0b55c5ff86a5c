/*
 * Draws text, image, number and panel drawers into a small screen and measures the pixels they
 * cover. The fixture hangs one `display` in a `container`; `Add` or `builder` puts segments on it,
 * and `Draw` clears the screen, draws the container and returns the picture. Pictures and the
 * image table are written to the test's folder before the drawers that need them are made.
 * Rectangles are given by their edges, so a 10 x 6 shape centred on (100, 50) has the bounds {95,
 * 47, 105, 53}.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/screen/screen.h"
#include "formats/sprite_writer.h"
#include "gamedata/support/tables.h"
#include "menu/support/menu_window_test.h"
#include "world/drawer/container.h"
#include "world/shape/builder.h"
#include "world/shape/image_drawer.h"
#include "world/shape/image_number_drawer.h"
#include "world/shape/row_layout.h"
#include "world/shape/sprite_drawer.h"

namespace velmo::shape {
namespace {

using math::Rect;
using math::Vector2;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
constexpr int32_t small_digits = 100, large_digits = 200, centred_image = 300;

/// Each digit is a block of a colour of its own.
constexpr uint32_t colour_of(int32_t digit) { return argb::pack(255, 20 * digit, 100, 0); }

/// A display whose units are the screen's pixels.
struct Shapes : MenuWindowTest {
  Shapes() {
    display->placement.absolute = true;
    container.add(display);
    WriteImages();
  }

  void WriteImages() {
    // Both digit sets share the columns of the sheet: digit 3 is cut from x = 12 to 16, 6 pixels
    // high in the small set and 12 in the large one. Each digit is 4 wide but advances by 5, which
    // leaves a gap of one pixel.
    platform::Image sheet({64, 16});
    std::vector<bt_image_t> images;
    for (const auto& [base, height] : {std::pair(small_digits, 6.0f), std::pair(large_digits, 12.0f)}) {
      for (int32_t digit = 0; digit < 10; ++digit) {
        sheet.fill(Rect::at({4 * digit, 0}, {4, 16}), colour_of(digit));
        images.push_back({base + digit, 0, 0, 4.0f * digit, 0, 4.0f * digit + 4, height, 5, 0, {"sheet"}});
      }
    }
    // The blue area is larger than the image cut from it, so a scaled edge still meets blue. NAN
    // in place of an origin makes the image stand centred on its position, where the digits start
    // at theirs.
    sheet.fill({44, 0, 64, 16}, blue);
    images.push_back({centred_image, NAN, NAN, 48, 2, 58, 8, NAN, 0, {"sheet"}});
    WritePicture("bmp\\sheet.png", sheet);
    // The records are written as they lie in memory, with their size alongside. The view points
    // into `images`, which must live until the table is written.
    const platform::ByteView bytes(reinterpret_cast<const uint8_t*>(images.data()), images.size() * sizeof(bt_image_t));
    WriteRecordBytes(folder, "btImage", bytes, sizeof(bt_image_t));
  }

  template <class Drawer, class... Arguments>
  Drawer& Add(Arguments&&... arguments) {
    // The display shares ownership of the segment, so the returned reference stays good while the
    // display holds it.
    const auto drawer = std::make_shared<Drawer>(std::forward<Arguments>(arguments)...);
    display->add_segment(drawer);
    return *drawer;
  }

  platform::Image Draw() {
    ClearScreen();
    container.draw();
    return CaptureScreen();
  }

  drawer::container_t container;
  std::shared_ptr<segments_text_drawer_t> display = std::make_shared<segments_text_drawer_t>(0);
  // Refers to `display`, which must therefore be declared, and so constructed, before it.
  builder_t builder{*display, {100, 50}};
  std::shared_ptr<font_t> font = std::make_shared<font_t>(20);
};

TEST_F(Shapes, APanelIsCentredAndFollowsItsColourAndItsParent) {
  const auto panel = builder.panel({100, 50}, {10, 6}, red);
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{95, 47, 105, 53}));

  panel->set_color(green);
  // Edges are scaled before they are shifted: 95 * 2 + 1 = 191 and 105 * 2 + 1 = 211. Half of full
  // green over black is 0x80.
  display->placement = {.x = 1, .sx = 2, .sy = 2, .alpha = 0.5, .absolute = true};
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{191, 94, 211, 106}));
  EXPECT_TRUE(PixelIs(Draw(), {200, 100}, 0xFF008000));
}

TEST_F(Shapes, AFrameRunsAlongTheInsideOfItsRectangle) {
  Add<frame_drawer_t>(Vector2{100, 50}, Vector2{10, 6}, red);
  const platform::Image picture = Draw();
  EXPECT_EQ(DrawnBounds(picture), (Rect{95, 47, 105, 53}));
  // A line one pixel wide: 10 * 6 less the 8 * 4 inside leaves 28.
  EXPECT_EQ(CountPixels(picture, picture.bounds(), red), 28);
}

TEST_F(Shapes, ABarFillsFromTheRightOverItsBackground) {
  // The bar is 102 wide around x = 100, so it ends at 151 and green is counted leftwards from
  // there. A value of 25 covers 25.5 pixels, drawn as 26, while 0.9 shows nothing.
  const struct {
    double value;
    int filled;
  } cases[] = {{0.9, 0}, {25, 26}, {100, 102}};
  float y = 10;
  for (const auto& c : cases) {
    builder.bar({{100, y}, {102, 4}, 100, green, blue, c.value});
    const platform::Image picture = Draw();
    const auto row = static_cast<int32_t>(y);
    EXPECT_EQ(CountPixels(picture, {151 - c.filled, row, 200, row + 1}, green), c.filled) << c.value;
    // Counting blue over the whole row also catches green drawn outside the expected part.
    EXPECT_EQ(CountPixels(picture, {0, row, 200, row + 1}, blue), 102 - c.filled) << c.value;
    // Earlier bars stay on the display, so each case gets a row of its own.
    y += 10;
  }
}

TEST_F(Shapes, AnImageIsCutFromItsSheetAndScaledAboutItsMiddle) {
  // Without image data the drawer must paint nothing; anything near (10, 10) would widen the
  // bounds below.
  Add<image_drawer_t>(Vector2{10, 10}, nullptr);
  auto& image = Add<image_drawer_t>(Vector2{100, 50}, battle::find_image_info(centred_image));
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{95, 47, 105, 53}));
  // 10 * 2 by 6 * 3 is 20 x 18 around the same middle.
  image.set_scale({2, 3});
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{90, 41, 110, 59}));
  EXPECT_TRUE(RegionIs(Draw(), {90, 41, 110, 59}, blue));
  EXPECT_EQ(ImageFileNameById(centred_image), "sheet");
  EXPECT_EQ(ImageFileNameById(centred_image - 1), "");
}

TEST_F(Shapes, ANumberIsSpelledAnewAndFittedToItsPosition) {
  auto& number = Add<image_number_drawer_t>(small_digits, small_digits, Vector2{100, 50});
  number.set_fit(fit_x_t::right, fit_y_t::bottom);
  // A number that was given no value shows 0. Fitted to the right, it starts at 100 - 5 = 95, and
  // the gap after the digit stays inside the fitted width.
  EXPECT_TRUE(RegionIs(Draw(), {95, 44, 99, 50}, colour_of(0)));

  number.set_value(1205);
  // Four digits of 5 make 20, so the first starts at 100 - 20 = 80.
  int32_t left = 80;
  for (const int32_t digit : {1, 2, 0, 5}) {
    EXPECT_TRUE(RegionIs(Draw(), Rect::at({left, 44}, {4, 6}), colour_of(digit))) << digit;
    left += 5;
  }
  number.set_fit(fit_x_t::center, fit_y_t::middle);
  // Centred, the 20 start at 90; the last block ends at 90 + 15 + 4 = 109, short of the final gap.
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{90, 47, 109, 53}));
}

TEST_F(Shapes, SmallDigitsAreLoweredBesideALargeFirstOne) {
  auto& number = Add<image_number_drawer_t>(large_digits, small_digits, Vector2{100, 50});
  // The affixes are image ids: 0 stands for no prefix, and the small 9 follows the value as a
  // suffix. The small digits start 5 below the top of the large one.
  number.set_affixes(0, small_digits + 9).set_value(37).set_fit(fit_x_t::left, fit_y_t::top);
  const platform::Image picture = Draw();
  EXPECT_TRUE(RegionIs(picture, {100, 50, 104, 62}, colour_of(3)));
  EXPECT_TRUE(RegionIs(picture, {105, 55, 109, 61}, colour_of(7)));
  EXPECT_TRUE(RegionIs(picture, {110, 55, 114, 61}, colour_of(9)));
}

TEST_F(Shapes, AFontKeepsWithinItsSizes) {
  // 20 * 1.125 = 22.5 is rounded up to 23; 140 and 0 are brought to the limits 128 and 1.
  EXPECT_EQ(font->scaled(1.125)->GetHeight(), 23);
  EXPECT_EQ(font->scaled(7)->GetHeight(), 128);
  EXPECT_EQ(font->scaled(0)->GetHeight(), 1);
}

TEST_F(Shapes, TextsThatShareAFontAreAllMeasuredAgainAtANewScale) {
  auto& first = Add<text_drawer_t>(font, Vector2{100, 100}).set_value("Lantern");
  auto& second = Add<text_drawer_t>(font, Vector2{100, 100}).set_value("Lantern");
  // A text has no rectangle until it has been drawn once.
  EXPECT_EQ(first.inside(), text_drawer_t::nowhere);
  Draw();
  EXPECT_FLOAT_EQ(first.inside().top, 83);
  EXPECT_FLOAT_EQ(first.inside().left + first.inside().right, 200);
  const float width = first.inside().width();

  display->placement.sx = display->placement.sy = 2;
  Draw();
  // The glyphs are measured at the new size instead of having their old width doubled, hence the
  // tolerance. The second text stands in the same place, so equal rectangles show that it was
  // measured again too.
  EXPECT_NEAR(first.inside().width(), 2 * width, 8);
  EXPECT_EQ(second.inside(), first.inside());
}

TEST_F(Shapes, AnOutlineIgnoresColourCodesAndEachTextHasItsOwnIcons) {
  WritePicture("bmp\\icons.png", platform::Image({48, 24}, green));
  // The code in brackets turns the letters red. Blue must still appear, since the outline keeps
  // its own colour, and green comes from the icon.
  auto& text = Add<bordering_text_drawer_t>(font, "{01}[ff0000]HH", Vector2{100, 100}).set_second_color(blue);
  text.set_icon_sheet("icons");
  Add<shadowing_text_drawer_t>(font, "{01}HH", Vector2{100, 200});

  const platform::Image picture = Draw();
  constexpr Rect upper{0, 0, 200, 150}, lower{0, 150, 200, 300};
  for (const uint32_t colour : {red, green, blue}) EXPECT_TRUE(RegionHas(picture, upper, colour, 40));
  EXPECT_TRUE(RegionHas(picture, lower, argb::white, 40));
  // The second text names the same icon but was given no sheet, so green here would mean that it
  // had taken the first one's.
  EXPECT_FALSE(RegionHas(picture, lower, green, 40));

  text.set_second_color(argb::transparent);
  EXPECT_EQ(CountPixels(Draw(), upper, blue, 40), 0);
  // An outline painted in the letters' red instead of being left out would raise this count.
  EXPECT_LT(CountPixels(Draw(), upper, red, 100), 2 * CountPixels(picture, upper, red, 100));
}

TEST_F(Shapes, AShellTakesTheImagesOfItsStyleAndFades) {
  WritePicture("bmp\\frame0_enemy.png", platform::Image({16, 16}, red));
  const auto shell = builder.shell();
  shell->set_offset({200, 100});
  // Borders of 8 around 72 x 21. The menus round what lies left of and above the inner area inwards.
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{157, 82, 244, 118}));
  EXPECT_TRUE(PixelIs(Draw(), {200, 100}, background_colour));

  // The value picks the picture by the end of its name, "frame0" with "_enemy".
  shell->set_value("_enemy");
  display->placement.alpha = 0.5;
  EXPECT_TRUE(PixelIs(Draw(), {200, 100}, 0xFF800000));
}

TEST_F(Shapes, ABalloonFollowsItsRectangleAndOnlyItsDrawerPaintsIt) {
  const auto balloon = builder.balloon();
  balloon->set_offset({200, 100});
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{138, 65, 262, 136}));  // Tiles of 16 around 92 x 39.
  balloon->set_size({120, 50});
  // The left edge and the height stay; the balloon grows to the right, from 124 to 144 wide.
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{138, 65, 282, 136}));

  display->placement.alpha = 0;
  // Marks left by the earlier draws are cleared first, so that they cannot be the reason why
  // `DrawAll` paints nothing.
  CBalloon::ClearDrawnMarks();
  Draw();
  CBalloon::DrawAll();
  EXPECT_EQ(DrawnBounds(CaptureScreen()), Rect{});
}

TEST_F(Shapes, ASpriteFollowsItsViewOneFrameLate) {
  WritePicture("sprite\\dot.png", platform::Image({8, 8}, green));
  folder.write("sprite\\dot.spr", formats::write_sprite({.textures = {{"dot.png"}},
                                                         .point_lists = {{}},
                                                         .cells = {{.source = {0, 0, 8, 8}}},
                                                         .animations = {{"IDLE", "p0"}}}));
  const auto sprite = std::make_shared<sprite_drawer_t>("dot", "IDLE", false, 2);
  const auto missing = std::make_shared<sprite_drawer_t>("none", "IDLE", false, 1);
  container.add(sprite);
  container.add(missing);
  // The first draw shows neither sprite: one has no view yet, and the other has no files.
  EXPECT_EQ(DrawnBounds(Draw()), Rect{});

  sprite->placement.alpha = 0;
  // The sprite still appears with the view from before its alpha was changed, 8 * 2 = 16 pixels
  // wide; the new alpha takes effect one draw later.
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{512, 288, 528, 304}));
  EXPECT_EQ(DrawnBounds(Draw()), Rect{});
}

TEST_F(Shapes, RowsFillFromBothSides) {
  EXPECT_EQ(row_layout_t(builder, {}, 1.175).row_height(), 24);

  std::vector<Vector2> places;
  const auto cell = [&](fit_x_t fit) {
    return row_layout_t::cell_t{.fit = fit, .on_created = [&](const auto& text) { places.push_back(text->offset()); }};
  };
  row_layout_t rows(builder, {201, 44}, 1.125);
  // The row runs from -100 to 101. Cells from the left start at -100, -79 and -58, so their texts
  // stand at -100, -79 + 10 = -69 and -58 + 21 = -37. Cells from the right end at 101, 90 and 79,
  // which gives 101 - 11 = 90, 90 - 5 = 85 and 79.
  for (const fit_x_t fit : {fit_x_t::left, fit_x_t::center, fit_x_t::right}) {
    rows.push_left(21, cell(fit));
    rows.push_right(11, cell(fit));
  }
  rows.end_row();
  rows.push_left(30, cell(fit_x_t::left));
  // Also places the last row, which was not ended. Within a row the texts from the left are
  // created before those from the right, whatever the order of the pushes.
  rows.arrange();
  EXPECT_EQ(places,
            (std::vector<Vector2>{{-100, -11}, {-69, -11}, {-37, -11}, {90, -11}, {85, -11}, {79, -11}, {-100, 11}}));
}

}  // namespace
}  // namespace velmo::shape
