/*
 * Runs Lua commands in a story that only waits, and checks the sounds and links that belong to
 * pictures on screen. The story's "run" function compiles the string handed to it, so each test
 * can act in the middle of a scene. Frames must pass after a command before its effect can be
 * seen.
 */
#include <fmt/format.h>

#include <algorithm>

#include "app/support/tale_test.h"
#include "base/settings/options.h"
#include "device/sound/direct_sound.h"
#include "platform/math/measure.h"
#include "scenario/picture/scene_visuals.h"
#include "script/variables/variables.h"

namespace {

/// A story that waits, and runs what the test gives it.
class ScenePictures : public TaleTest {
 protected:
  ScenePictures() {
    WriteTale("function labels.top() while true do idle() end end function run(code) loadstring(code)() end");
    // The pointer rests here from the start, and the test of the moving link relies on that.
    Play("move 700 288\nwait 1");
  }

  static void Lua(std::string code) { ASSERT_TRUE(CallScriptFunction("run", {std::move(code)})); }

  /// The single sounds that play at half the level of the sound effects.
  static int HalfLoudSounds() {
    const auto sounds = DirectSound::Instance()->LiveSounds();
    // Volumes run from -10000 to 0, so half of the full level is 5000 - 10000 = -5000. This holds
    // only with SoundVolume at 100.
    return static_cast<int>(std::ranges::count_if(
        sounds, [](const Ref<DSSound>& sound) { return sound->IsPlaying() && sound->GetVolume() == -5000; }));
  }
};

TEST_F(ScenePictures, ASoundCommandSoundsOnceOrInEveryFrameOfItsTime) {
  SoundVolume = 100;
  Lua("_sprite('dibo', 's', 0.5, 0.5, '', false)");
  Lua("_effect(15, 50, 0, 0, 0, 0, 0, 'se001', 1000, 0) _effect(0, 0, 0, 0, 0, 0, 0, 's', 0, 0)");
  Play("wait 20");
  EXPECT_EQ(HalfLoudSounds(), 1);
  Play("wait 120");
  EXPECT_EQ(HalfLoudSounds(), 0);

  // The negative time asks for a new sound in every frame: 0.2 × 60 = 12.
  Lua("_effect(15, 50, 0, 0, 0, 0, 0, 'se001', -0.2, 0) _effect(0, 0, 0, 0, 0, 0, 0, 's', 0, 0)");
  Play("wait 20");
  EXPECT_EQ(HalfLoudSounds(), 13) << "one as it starts, and one in each of the 12 frames of its 0.2 seconds";
  Play("wait 120");
  EXPECT_EQ(HalfLoudSounds(), 0);
}

TEST_F(ScenePictures, ALinkThatMovesUnderTheRestingPointerLightsUp) {
  // The sprite travels from 0.2 to 700 / 1024 of the width in one second, and half the height is
  // 288. It arrives under a pointer that never moves, so the link must be tested against the
  // sprite's motion as well.
  Lua(R"(_sprite('dibo', 'a', 0.2, 0.5, '', false)
         _effect(2, 700 / 1024, 0.5, 0, 0, 0, 0, '', 1, 0) _effect(0, 0, 0, 0, 0, 0, 0, 'a', 0, 0)
         _setlink('a', 3, 'STANDARD', 'AUTO', '', '', '') _startlink(false, ''))");
  Play("wait 10");
  EXPECT_EQ(FindSprite("a")->GetAnimationName(), "STANDARD");
  Play("wait 60");
  ASSERT_TRUE(FindSprite("a")->bounds.contains({700, 288}));
  EXPECT_EQ(FindSprite("a")->GetAnimationName(), "AUTO");
  Play("click 700 288\nwait 5");
  EXPECT_EQ(GetVar("Code"), 3);
}

TEST_F(ScenePictures, ALinkMayLightUpALayerThatItsNameBegins) {
  // The layer lies before the sprite, and so the link's name finds it first.
  Lua(R"(_layer('', 'option', 255, 200, 40, 40, 5, 100, 50) _sprite('dibo', 'opt', 0.8, 0.8, '', false)
         _setlink('opt', 4, 'STANDARD', 'AUTO', '', '', '') _startlink(true, ''))");
  Play("wait 2\nmove 50 25\nwait 2");
  EXPECT_EQ(FindLayer("option")->scale, (math::Vector2{3, 3}));
  // The link acts on the layer alone, and the sprite that bears its exact name stays as it was.
  EXPECT_EQ(FindSprite("opt")->GetAnimationName(), "STANDARD");
  Play("move 500 400\nwait 2");
  EXPECT_EQ(FindLayer("option")->scale, (math::Vector2{0.5f, 0.5f}));
  Play("move 20 20\nwait 2\nclick 20 20\nwait 5");
  EXPECT_EQ(GetVar("Code"), 4);
}

}  // namespace
