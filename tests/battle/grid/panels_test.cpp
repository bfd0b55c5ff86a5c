/*
 * Checks the panels and lines drawn over the ground, mostly by reading pixels of rendered frames,
 * and for the line and pulse renderers by looking into the lists they build. A show function
 * returns a handle, and its cells stay on the ground while that handle lives. Letting go takes
 * effect in a later frame, so a test runs Frame() before it looks again. The size of the scene's
 * suicidables, compared with its size at the start, tells how many renderers are alive.
 */
#include <gtest/gtest.h>

#include "battle/grid/panels/line_renderer.h"
#include "battle/grid/panels/pulse_panel_renderer.h"
#include "battle/grid/panels/show_panels.h"
#include "battle/grid/search.h"
#include "battle/grid/test_grid.h"
#include "battle/support/grid_scene.h"
#include "device/support/pictures.h"

namespace {

using namespace velmo::grid;
using Panels = BattleGround;

constexpr uint32_t red = 0xFFFF2020;

// The margin of 40 keeps ground with a faint red tint from passing for a panel.
bool Reddish(uint32_t pixel) { return argb::red(pixel) > argb::green(pixel) + 40; }

TEST_F(Panels, CallsOfOneColourShareARendererUntilTheLastHandleGoes) {
  const size_t owned = scene->suicidables.size();
  // The list holds one cell twice and two outside the grid, and none of these may disturb the
  // drawing. The second call adds cells but no renderer, so the count grows by one in all.
  panel_handle_t first = show_solid_panels(*scene, red, {{3, 6}, {3, 6}, {-1, 0}, {20, 0}});
  panel_handle_t second = show_solid_panels(*scene, red, {{8, 8}});
  EXPECT_EQ(scene->suicidables.size(), owned + 1);
  platform::Image both = Frame();
  EXPECT_TRUE(Reddish(both.at(PixelOf({3, 6}).x, PixelOf({3, 6}).y)));
  EXPECT_TRUE(Reddish(both.at(PixelOf({8, 8}).x, PixelOf({8, 8}).y)));

  const panel_handle_t once = show_solid_panels(*scene, 0xFF20FF20, {{5, 2}});
  // This green differs by one in blue, enough for a renderer of its own, yet too little to upset
  // the comparison of the two pixels.
  const panel_handle_t twice = show_solid_panels(*scene, 0xFF20FF21, {{6, 2}, {6, 2}});
  const platform::Image greens = Frame();
  EXPECT_TRUE(PixelIs(greens, PixelOf({6, 2}), greens.at(PixelOf({5, 2}).x, PixelOf({5, 2}).y), 2))
      << "a cell listed twice is drawn once";

  // The renderer is shared, so only the cells of this handle may go while those of the other stay.
  first.reset();
  const platform::Image second_only = Frame();
  EXPECT_FALSE(Reddish(second_only.at(PixelOf({3, 6}).x, PixelOf({3, 6}).y)));
  EXPECT_TRUE(Reddish(second_only.at(PixelOf({8, 8}).x, PixelOf({8, 8}).y)));
  second.reset();
  Frame();
  EXPECT_EQ(scene->suicidables.size(), owned + 2) << "the two greens remain";
  EXPECT_NE(show_solid_panels(*scene, red, {{30, 30}}), nullptr) << "a handle that shows nothing";
  EXPECT_EQ(scene->suicidables.size(), owned + 2);
}

TEST_F(Panels, ASetThatTakesTheIndexOfAnExpiredOneIsBuilt) {
  panel_handle_t old = show_solid_panels(*scene, red, {{3, 6}});
  Frame();
  // The right side is evaluated first, so the new set is added while the old handle still lives,
  // and the old one expires with no frame in between. If the renderer told sets apart by index
  // alone, it would go on drawing (3, 6).
  old = show_solid_panels(*scene, red, {{8, 8}});
  const platform::Image picture = Frame();
  EXPECT_FALSE(Reddish(picture.at(PixelOf({3, 6}).x, PixelOf({3, 6}).y)));
  EXPECT_TRUE(Reddish(picture.at(PixelOf({8, 8}).x, PixelOf({8, 8}).y)));
}

TEST_F(Panels, LargeGridsAreDrawnInBatches) {
  // 14,400 cells: more than 16-bit indices reach at five vertices a cell. Row 109 holds the first of the second batch.
  LayOpenGrid(120, 120);
  LookAt({300, 0, -300}, 0.7f, 1100);
  std::vector<grid_i> every;
  for (int32_t y = 0; y < 120; ++y) {
    for (int32_t x = 0; x < 120; ++x) every.push_back({x, y});
  }
  const auto panels = show_solid_panels(*scene, red, every);
  const platform::Image picture = Frame();
  // 65,536 indices reach 13,107 cells of five vertices. Cell (60, 100) is number 12,060 and falls
  // in the first batch; (60, 110) is number 13,260 and falls in the second, as does the very last
  // cell.
  for (const grid_i c : {grid_i{60, 100}, grid_i{60, 110}, grid_i{119, 119}}) {
    EXPECT_TRUE(Reddish(picture.at(PixelOf(c).x, PixelOf(c).y))) << c.x << ", " << c.y;
  }
}

TEST_F(Panels, OutlinesBehindTheCameraAreLeftOut) {
  const auto handle = show_all_cell_lines(*scene);
  LookAt({35, 3, 45}, 0, 25);  // From (35, 3, 20).
  Frame();
  line_renderer_t line([](const panel_renderer_t*) {});
  // The set lists no cells, yet the renderer outlines the cells of the whole grid.
  line.add_set({handle, {}});
  line.advance({});
  line.pre_draw({});
  // 14 by 10 cells with four edges each make 560 segments. Between 140 and 420 must remain: some
  // are dropped, but not nearly all.
  const size_t all = 14 * 10 * 4;
  EXPECT_GT(line.visible_segments().size(), all / 4);
  EXPECT_LT(line.visible_segments().size(), all * 3 / 4);
  // The camera stands at z = 20 and looks along +z, so both ends of a kept segment must lie beyond
  // 20.
  for (const auto& segment : line.visible_segments()) EXPECT_GT(std::min(segment[0].z, segment[1].z), 20);
}

TEST_F(Panels, APulseStartsWithItsRingsSpread) {
  const auto handle = std::make_shared<velmo::virtual_t>();
  pulse_panel_renderer_t pulse({3, 6}, [](const panel_renderer_t*) {});
  pulse.add_set({handle, {{3, 6}, {4, 6}}});
  velmo::core::step_input_t step{.dt = 1 / 60.0, .advance_dt = 1 / 60.0, .running = true};
  // Only dt is set here. Without running and advance_dt the pulse must not start.
  pulse.advance({.dt = 1 / 60.0});
  EXPECT_TRUE(pulse.rings().empty()) << "nothing while time stands still";
  pulse.advance(step);
  // 5 / 1.3 is about 3.8, so three whole intervals fit. They are all there at the first step, the
  // ring with the largest phase first.
  ASSERT_EQ(pulse.rings().size(), 3u) << "one every 13 tenths of a second, of five seconds";
  for (size_t i = 1; i < pulse.rings().size(); ++i) EXPECT_GT(pulse.rings()[i - 1].phase, pulse.rings()[i].phase);
  for (const auto& ring : pulse.rings()) {
    EXPECT_EQ(ring.alpha_speed, 3);
    // A speed of 3 over 1/60 s gives 0.05. A tenth of that, times 255, is about 1.3, which leaves
    // 1 in the colour.
    EXPECT_NEAR(ring.alpha, 0.05, 1e-9);
    EXPECT_EQ(argb::alpha(ring.vertices.at(4).color), 1u) << "0.05 of a tenth of full";
    EXPECT_EQ(ring.vertices.size(), 10u);
  }
  // Each cell has five vertices, the fifth being its centre. The first cell is also where the
  // pulse starts, so its centre falls on the middle of the texture.
  const auto& centre = pulse.rings().back().vertices[4];
  EXPECT_FLOAT_EQ(centre.u, 0.5f);
  EXPECT_FLOAT_EQ(centre.v, 0.5f);
}

TEST_F(Panels, ShowTheReachOfAUnitOnTheGarden) {
  const auto lines = show_all_cell_lines(*scene);
  const auto reach = grid_search(unit_map_t(140), {6, 6}, {4, 2, 2}, false, false);
  const auto area = show_solid_panels(*scene, 0xC02060FF, reach.vacant_cells(unit_map_t(140)));
  const auto ring = show_pulse_panels(*scene, {11, 2}, {{10, 2}, {11, 2}, {12, 2}, {11, 1}, {11, 3}});
  const auto target = show_image_panels_high(*scene, {{11, 2}, {12, 1}});
  for (int frame = 0; frame < 40; ++frame) Frame();  // The rings fade in.
  const platform::Image picture = Frame();
  SaveShot(picture, "grid-reach");
  const auto bluish = [&](grid_i c) {
    const uint32_t pixel = picture.at(PixelOf(c).x, PixelOf(c).y);
    // The panel is translucent and grass shows through, so blue need only exceed green but must
    // clear red by 30.
    return argb::blue(pixel) > argb::red(pixel) + 30 && argb::blue(pixel) > argb::green(pixel);
  };
  EXPECT_TRUE(bluish({6, 6})) << "blue over the grass";
  // Two columns and two rows from the start make exactly the 4 steps of the range. (6, 5) is a
  // single step away, but a level is four quarter levels and the jump only two.
  EXPECT_TRUE(bluish({4, 8}));
  EXPECT_FALSE(bluish({0, 9})) << "out of reach";
  EXPECT_FALSE(bluish({6, 5})) << "a level higher";
}

TEST_F(Panels, ShowTerrainColours) {
  const uint32_t colours[] = {0x80FFFFFF, 0xC040C040, 0xC04060FF, 0xC0FFC040, 0xC0FF40FF};
  auto handle = show_geo_panels(*scene, colours);
  ASSERT_NE(handle, nullptr);
  const platform::Image picture = Frame();
  SaveShot(picture, "grid-terrain");
  const uint32_t pond = picture.at(PixelOf({3, 6}).x, PixelOf({3, 6}).y);
  EXPECT_GT(argb::blue(pond), argb::green(pond));
  // Without colours there is no handle at all, unlike solid panels, which return one even when no
  // cell can be shown.
  EXPECT_EQ(show_geo_panels(*scene, {}), nullptr);
  handle.reset();
  Frame();  // The terrain panels let their handles go, and the renderers notice in the next frame.
  const platform::Image plain = Frame();
  EXPECT_NE(plain.at(PixelOf({3, 6}).x, PixelOf({3, 6}).y), pond);
}

}  // namespace
