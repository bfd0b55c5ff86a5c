/*
 * Times the drawing of a battle scene on the sample map against one full-screen quad. BattleScene
 * joins a scene core to the field it draws; CompareFieldFrame sets the folders, loads the map and
 * steps the view before the timing starts.
 */
#include <memory>
#include <stdexcept>

#include "benchmark.h"
#include "device/support/graphics_test.h"
#include "field/container/container.h"
#include "platform/bare_gl.h"
#include "platform/files/drives.h"
#include "vlib/object/pre_shared.h"
#include "world/core/core.h"
#include "world/input/container.h"

namespace {

/// The scene core of a battle, whose drawers are its field.
class BattleScene : public velmo::core::core_t {
 public:
  // The base is built first, so `field` reaches core_t before its own constructor has run: it may
  // be stored there but not yet used.
  BattleScene(const std::shared_ptr<BattleScene>& self, velmo::inputter::container_t& inputters)
      : core_t(self, "Battle", inputters, field), field(*this, false) {}
  ~BattleScene() override { field.reset_effects(); }

  velmo::field::container_t field;
};

bench::Timings CompareFieldFrame() {
  bench::BareGl bare;
  const GameFolder folder;
  // Two levels up from the program file: a program at a/b/bench finds a/game.
  const auto game = platform::program_file().parent_path().parent_path() / "game";
  platform::use_folders(platform::HostFolders{.program = game}.with_user_folder(folder.user()));
  const HeadlessGraphics graphics(bench::screen_size);
  velmo::inputter::container_t inputters;
  const auto scene = velmo::pre_shared::make<BattleScene>(inputters);
  if (!scene->field.load_map("garden")) throw std::runtime_error("The sample map does not load.");
  scene->field.step_view();
  const bench::Timings timings = bench::compare(
      [&] {
        scene->draw();
        D3D_Device()->finish();
      },
      [&] { bare.draw_full_screen_quad(); });
  // Taken after the timing, so that the capture does not count in it.
  SaveShot(CaptureScreen(), "field_frame");
  return timings;
}

const bench::Benchmark battle_frame{"A battle frame of the sample map, default settings",
                                    "one full-screen blended quad in bare OpenGL", 13, CompareFieldFrame};

}  // namespace
