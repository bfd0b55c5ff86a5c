/*
 * Checks the words that switch the debug overlay, by the height of its text panel. Typed
 * characters take effect in the next frame, so Type runs one and draws before it reads the height.
 */
#include "base/screen/typed_keys.h"
#include "device/support/font_engine.h"
#include "world/support/scene_test.h"

namespace {

struct DebugOverlay : SceneTest {
  /// The height of the text panel afterwards.
  int Type(std::string_view word) {
    for (const char character : word) AddTypedCharacter(character);
    player.run();
    scene->draw();
    return scene->overlay.panel_height();
  }

  FontEngine fonts;
};

TEST_F(DebugOverlay, ObeysWordsTypedWithTheMenuKey) {
  // The empty line takes no room: two lines of 14 make 28.
  for (const char* line : {"first", "", "second"}) scene->overlay.add_provider([line] { return line; });
  EXPECT_EQ(Type("debugdraw"), 0);
  player.down("Menu");
  EXPECT_EQ(Type("DebugDraw"), 28);
  EXPECT_EQ(Type("xvisible"), 28);
  EXPECT_EQ(Type("tvisible"), 0);
  EXPECT_EQ(Type("tvisible"), 28);
  EXPECT_EQ(Type("debugdraw"), 0);
}

}  // namespace
