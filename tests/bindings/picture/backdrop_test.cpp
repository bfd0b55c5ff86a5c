/*
 * Sets up the particle backdrop from Lua and checks its settings, the number and spread of its
 * particles and its camera. _SceneSetInfo and its companions fill in the settings, _SceneExec
 * starts the scene from them, and RunEffects moves it on. The scene is one of the live effects, so
 * the fixture clears the effect list while the device still exists.
 */
#include "bindings/support/script_api_test.h"
#include "device/support/graphics_test.h"
#include "effect/list/effect_list.h"
#include "effect/support/effect_test.h"
#include "platform/math/angle.h"
#include "platform/support/near.h"
#include "scenario/backdrop/backdrop_scene.h"
#include "scenario/backdrop/camera.h"
#include "scenario/backdrop/settings.h"
#include "scenario/picture/draw_visuals.h"

namespace {

using math::Vector3;

struct BackdropScene : ScriptApiTest {
  ~BackdropScene() override { ClearAllEffects(); }

  // Needs a scene started by _SceneExec, since the result of the search is dereferenced unchecked.
  // The plain auto return type makes the result a copy, which a caller may loop over.
  static auto Particles() { return FindBackdropScene()->Particles(); }

  HeadlessGraphics graphics{{256, 144}};
};

TEST_F(BackdropScene, AKindBringsItsAreaAndTexture) {
  // 1.9 is cut to kind 1, which replaces the area set just before with its own. Kind 5 further
  // down keeps the given area, so its top is still 2.
  Lua("_SceneSetArea(1, 2, 3) _SceneSetInfo(1.9, 1, 1, 1, nil)");
  EXPECT_EQ(Backdrop.texture, "firefly");
  EXPECT_EQ(Backdrop.area.top, 20);
  Lua("_SceneSetArea(1, 2, 3) _SceneSetInfo(5, 1, 1, 1, '*own')");
  EXPECT_EQ(Backdrop.texture, "ball_02");
  EXPECT_EQ(Backdrop.area.top, 2);
}

TEST_F(BackdropScene, ThePreRollFillsTheAreaAtEveryRate) {
  const struct {
    const char* info;
    size_t least, most;
    float highest;
  } cases[] = {{"0, 1, 1, 1", 299, 300, 52},  // 15 s of 20 flakes, which take 25 s to fall
               {"1, 1, 1, 0.5", 10, 24, 40},  // slower than one for each step of the pre-roll
               {"2, 1, 1, 1", 198, 250, 52},  // 10 to 12.5 s in the air
               {"3, 1, 1, 1", 180, 200, 50},       {"4, 1, 1, 1", 0, 0, 0}, {"0, 1, 1, -1", 0, 0, 0},
               {"3, 1, 1, 1e30", 20000, 20000, 50}};  // As many in flight as the scene takes
  for (const auto& c : cases) {
    // The release comes first, because particles survive a restart and would be counted again in
    // the next case. _SceneExec(true) does the pre-roll, so the particles can be counted without
    // running any time.
    Lua(fmt::format("_SceneRelease() _SceneSetInfo({}, '') _SceneExec(true)", c.info));
    EXPECT_GE(Particles().size(), c.least) << c.info;
    EXPECT_LE(Particles().size(), c.most) << c.info;
    for (const auto& particle : Particles()) EXPECT_LT(std::abs(particle->cur.pos.y), c.highest + 10) << c.info;
  }
}

TEST_F(BackdropScene, KeepsItsParticlesOverARestartButNotARelease) {
  // The second start has a kind and a rate that make no particles, so whatever is drawn afterwards
  // comes from the first start.
  Lua("_SceneSetInfo(1, 1, 4, 4, '') _SceneExec(true) _SceneSetInfo(4, 0, 0, 0, '') _SceneExec(false)");
  RunEffects(0.1);
  DrawVisuals(0.25f);
  EXPECT_FALSE(DrawnBounds(CaptureScreen()).empty()) << "in its very first frame";
  // A restart must not leave two scenes in the effect list.
  EXPECT_EQ(LiveEffectCount(), 1);

  // The second release finds no scene and has to do nothing.
  Lua("_SceneRelease() _SceneRelease()");
  EXPECT_EQ(LiveEffectCount(), 0);
  // With false there is no pre-roll, and the release has dropped the old particles, so the scene
  // starts empty.
  Lua("_SceneExec(false)");
  EXPECT_TRUE(Particles().empty());
}

TEST_F(BackdropScene, ItsCameraTurnsTheShortWayAndStays) {
  const auto direction_after = [](double seconds) {
    RunEffects(seconds, 0.5);
    ApplyBackdropCamera();
    return D3DApp->view.target;
  };
  Lua("_SceneExec(false) _SceneSetCamera(0, 90, 0, 0) _SceneSetFov(90)");
  EXPECT_TRUE(Near(direction_after(0.5), Vector3{-1, 0, 0}));
  EXPECT_FLOAT_EQ(D3DApp->view.fov_y, math::half_pi);

  // From 90 to 360 degrees the short way leads down through 45, which is where the camera is after
  // one of two seconds. The long way would pass 225 and look in the opposite direction.
  Lua("_SceneSetCamera(2, 360, 0, 0)");
  EXPECT_TRUE(Near(direction_after(1), Vector3{-0.70711f, 0, 0.70711f}));
  // Long after the two seconds the camera still looks along its final direction and has not turned
  // further.
  EXPECT_TRUE(Near(direction_after(5), Vector3{0, 0, 1}));
}

}  // namespace
