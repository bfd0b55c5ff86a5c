/*
 * Checks how a drawer container runs its two families of nodes, those that prepare and those that
 * draw, and what render state and view they get. Probes record their calls and the state during
 * draw, and the checks compare that with the state left afterwards. The parent has a child in the
 * drawing family alone, which shows how order bands and placements pass down.
 */
#include "world/drawer/container.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/support/graphics_test.h"
#include "world/drawer/screen_view.h"

namespace velmo::drawer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes its calls, and steps to the right each time it is drawn.
struct probe_t : node_t, pre::node_t {
  probe_t(std::vector<std::string>& calls, std::string name) : calls(calls), name(std::move(name)) {}

  void pre_draw(const graphic::view_t&) override { calls.push_back("pre " + name); }
  void draw(const graphic::view_t& view) override {
    calls.push_back(name);
    seen = view;
    culled = D3D_State().cull;
    filtered = {D3D_State().samplers[0].min_filter, D3D_State().samplers[0].mag_filter};
    // Moves only after the view is noted, so the change shows in the children's views, not in its
    // own.
    placement.x += step;
  }

  std::vector<std::string>& calls;
  std::string name;
  double step = 0;
  graphic::view_t seen;
  gfx::Cull culled = gfx::Cull::None;
  std::pair<gfx::Filter, gfx::Filter> filtered;  ///< Minification, magnification.
};

struct DrawerContainer : GraphicsTest {
  DrawerContainer() {
    // A probe has two bases named node_t, each with its own order and children, so the family has
    // to be named.
    parent->drawer::node_t::set_order(5);
    child->drawer::node_t::set_order(3);
    parent->drawer::node_t::children().add(child);
    container.add(parent);
  }

  std::vector<std::string> Band(int32_t low, int32_t high) {
    calls.clear();
    container.draw_range({}, low, high);
    return calls;
  }

  // Declared before the probes, which keep a reference to it.
  std::vector<std::string> calls;
  std::shared_ptr<probe_t> parent = std::make_shared<probe_t>(calls, "parent");
  std::shared_ptr<probe_t> child = std::make_shared<probe_t>(calls, "child");
  container_t container;
};

TEST_F(DrawerContainer, DrawsBothFamiliesInTheFlatStateUntilTheNodeIsRemoved) {
  D3D_State().cull = gfx::Cull::Clockwise;
  container.draw();
  // There is no "pre child", since the child was added to the drawing family alone.
  EXPECT_THAT(calls, ElementsAre("pre parent", "parent", "child"));
  EXPECT_EQ(child->culled, gfx::Cull::CounterClockwise);
  // The nodes were drawn with the flat state's culling, and the caller's is back.
  EXPECT_EQ(D3D_State().cull, gfx::Cull::Clockwise);

  calls.clear();
  container.remove(parent.get());
  container.draw();
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DrawerContainer, DrawersSampleByPointAndTheFrameLeavesTheFiltersOfTheSettings) {
  // Both settings ask for linear filtering until the end of the check.
  const gfx::Scoped linear(TextureFilterMag, 1), linear_too(TextureFilterMin, 1);
  container.draw();
  const std::pair point{gfx::Filter::Point, gfx::Filter::Point};
  EXPECT_EQ(child->filtered, point);
  // A reference, so the later checks read the current state and not a copy.
  const gfx::Sampler& sampler = D3D_State().samplers[0];
  EXPECT_EQ(std::pair(sampler.min_filter, sampler.mag_filter), std::pair(gfx::Filter::Linear, gfx::Filter::Linear));

  D3D_State().samplers[0].mag_filter = gfx::Filter::Anisotropic;
  // Unlike a full draw, drawing a band puts back the filter it found, even one that the settings
  // did not choose.
  Band(0, 10);
  EXPECT_EQ(parent->filtered, point);
  EXPECT_EQ(sampler.mag_filter, gfx::Filter::Anisotropic);
}

TEST_F(DrawerContainer, ABandAppliesToChildrenToo) {
  EXPECT_THAT(Band(4, 10), ElementsAre("parent"));
  // The child's order 3 lies in this band, but its parent's 5 does not, and a parent left out
  // takes its children with it.
  EXPECT_THAT(Band(0, 4), IsEmpty());
  // Both ends of a band belong to it.
  EXPECT_THAT(Band(3, 5), ElementsAre("parent", "child"));
}

TEST_F(DrawerContainer, ViewsStartAtTheMiddleOfTheScreenAndChildrenFollowAtOnce) {
  SetScreenSize({2048, 1152});
  parent->placement.x = 10;
  parent->step = 5;
  child->placement.y = -3;
  container.draw();
  // Half of 2048 is 1024, and the scale is 2, so a placement of 10 gives 1024 + 20 = 1044.
  EXPECT_EQ(parent->seen, (graphic::view_t{.x = 1044, .y = 576, .sx = 2, .sy = 2}));
  // The parent moved by 5 as it was drawn, so the child already starts at 1024 + 2 × 15 = 1054.
  EXPECT_EQ(child->seen, (graphic::view_t{.x = 1054, .y = 570, .sx = 2, .sy = 2}));
  EXPECT_EQ(graphic::texture_filter({}), gfx::Filter::Linear);
}

}  // namespace
}  // namespace velmo::drawer
