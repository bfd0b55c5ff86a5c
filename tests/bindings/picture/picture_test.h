/*
 * Gives the picture tests a headless device, a sample sprite and Lua shorthands, together with
 * helpers that draw the visuals and list their names. A test queues changes in Lua, steps time
 * itself and then looks at Draw or Names.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "bindings/support/script_api_test.h"
#include "device/support/graphics_test.h"
#include "device/support/pictures.h"
#include "formats/sprite_writer.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/picture/scene_visuals.h"

/// The script interface on a device, with the sprite "dot" (a green square of 8 pixels) and shorter words for Lua.
class PictureTest : public ScriptApiTest {
 protected:
  static constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;

  // At the default size a picture pixel is a screen pixel, so bounds can be read off directly.
  // Other sizes bring a scale or margins.
  explicit PictureTest(math::Size window = {1024, 576}) : graphics(window) {
    WritePicture("sprite\\dot.png", platform::Image({8, 8}, green));
    folder.write("sprite\\dot.spr", formats::write_sprite({.textures = {{"dot.png"}},
                                                           .point_lists = {{}},
                                                           .cells = {{.source = {0, 0, 8, 8}}},
                                                           .animations = {{"IDLE", "p0"}}}));
    // The shorthands fill in numbers for left-out arguments and pass a missing name on as nil.
    // apply is an _effect of kind 0 with the mode in the place of x.
    Lua(R"(
      PIVOT, MOVE_TO, MOVE_BY, ALPHA, SCALE, ROTATE, SHAKE, BLEND = 1, 2, 3, 4, 5, 6, 8, 9
      RELEASE, ANIMATION, LOOP, PRIORITY, SCROLL, SOUND, COLOUR = 10, 11, 12, 13, 14, 15, 16
      function fill(name, r, g, b, priority) _layer("", name, 255, r, g, b, priority or -1, -1, -1) end
      function picture(file, name) _layer(file, name, 0, 0, 0, 0, -1, -1, -1) end
      function add(kind, x, y, time, curve, name) _effect(kind, x or 0, y or 0, 0, 0, 0, 0, name, time or 0, curve or 0) end
      function apply(name, mode) _effect(0, mode or 0, 0, 0, 0, 0, 0, name, 0, 0) end)");
  }

  // Releases all visuals before the member graphics is destroyed, as a destructor's body runs
  // ahead of its members.
  ~PictureTest() override { ReleaseVisual(std::nullopt); }

  void WritePicture(std::string_view path, const platform::Image& picture) const {
    folder.write(path, PngFile(picture));
  }

  static platform::Image Draw() {
    DrawVisuals(1);
    return CaptureScreen();
  }

  /// From the back to the front, with blanks between.
  static std::string Names() {
    // The list may be out of order after a change of priority or position, so it is sorted before
    // it is read.
    SortVisuals();
    std::string names;
    for (const SceneVisual& visual : SceneVisuals) names += (names.empty() ? "" : " ") + visual.name;
    return names;
  }

  HeadlessGraphics graphics;
};
