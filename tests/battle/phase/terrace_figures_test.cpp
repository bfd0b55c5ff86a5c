#include <gtest/gtest.h>

#include "battle/unit/puppet.h"
#include "commander_scene.h"
#include "device/support/pictures.h"

namespace {

using namespace velmo::battle;

using TerraceFigures = CommanderScene;

// Figures on the high terraces lean furthest back into the scene. The garden's lamps stand between the cells, so that
// none shows through the face of a figure that stands on the cell beside it.
TEST_F(TerraceFigures, NoLampOfTheGardenShowsThroughAFace) {
  const auto high = Place(unit::side::player, sample::tobin, {1, 0}, 0, velmo::grid::facing::east);
  const auto higher = Place(unit::side::enemy, sample::mira, {9, 2}, 0, velmo::grid::facing::west);
  Begin();
  LookAt(velmo::grid::to_world({5, 1}, 0), 0.5f, 50);
  const platform::Image picture = Frame();
  SaveShot(picture, "quad-faces-on-the-terraces");
  for (const auto& unit : {high, higher}) {
    const math::Vector3 face = velmo::renderer::frame_capture.project(unit->puppet->point_at(0.85f));
    const int x = static_cast<int>(face.x), y = static_cast<int>(face.y);
    EXPECT_EQ(CountPixels(picture, {x - 3, y - 2, x + 3, y + 2}, 0xFFFFFFFF, 12), 0) << unit->get_cell().x;
  }
}

}  // namespace
