/*
 * Times one frame of the story screen, two characters on a backdrop under a full message window,
 * against a full-screen quad in bare OpenGL. The scene is built once in the game's shared layers
 * and message slots, then only updated and drawn in the timed part. It needs the device and the
 * font engine first, and is released while both still exist.
 */
#include <optional>

#include "benchmark.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "platform/bare_gl.h"
#include "platform/files/drives.h"
#include "scenario/message/fade.h"
#include "scenario/message/frame.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/page_layout.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/window_drawing.h"
#include "scenario/picture/create_visuals.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/picture/face.h"
#include "scenario/picture/stand.h"

namespace {

constexpr double frame_time = 1.0 / 60;
constexpr int lines_of_a_page = 3;

void UseSample(const GameFolder& folder) {
  // The first parent_path() drops the file name, the second its folder: build/bench/program finds
  // build/game.
  const auto game = platform::program_file().parent_path().parent_path() / "game";
  platform::use_folders(platform::HostFolders{.program = game}.with_user_folder(folder.user()));
}

void SetScene() {
  CreatePictureLayer({"visual\\gate"}, VisualKind::Picture, std::nullopt);
  ShowStand("s_mira01", stand_position::left, 0, std::nullopt, 0);
  ShowStand("s_tobin02", stand_position::right, 0, std::nullopt, 0);
}

void FillWindow() {
  LoadMessageFrame();
  CurrentSlot().pending_name = "Mira";
  ShowFace("mira01");
  for (int line = 0; line < lines_of_a_page; ++line) {
    PutPageText("One by one, all the way up the hill, the lanterns woke again.");
  }
  ShowMessageWindowNow();
  // RunFrame calls neither of these, so the glyphs must come out before timing starts.
  CompleteReveal();
  RevealDueGlyphs();
}

void RunFrame() {
  ISprite::UpdateAll(frame_time);
  D3DPlane::UpdateAll(frame_time);
  UpdateVisuals(frame_time);
  DrawVisuals(1);
  // Lives to the end of the function, so it covers the message windows but not the visuals drawn
  // before it.
  const velmo::graphic::flat_state_t flat;
  DrawMessageWindows();
  D3D_Device()->finish();
}

bench::Timings CompareStoryFrame() {
  bench::BareGl bare;
  const GameFolder folder;
  UseSample(folder);
  const HeadlessGraphics graphics(bench::screen_size);
  const FontEngine font_engine;
  SetScene();
  FillWindow();
  const bench::Timings timings = bench::compare(RunFrame, [&] { bare.draw_full_screen_quad(); });
  SaveShot(CaptureScreen(), "story_frame");
  ResetTextReveal();
  ResetWindowSlots();
  ReleaseVisual(std::nullopt);
  return timings;
}

const bench::Benchmark story_frame{"A story frame", "one full-screen blended quad in bare OpenGL", 5,
                                   CompareStoryFrame};

}  // namespace
