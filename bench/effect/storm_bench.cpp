#include "benchmark.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/graphics_test.h"
#include "effect/battle/elements/storm.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/list/effect_slots.h"
#include "effect/particle/billboard_camera.h"
#include "platform/bare_gl.h"
#include "platform/files/drives.h"
#include "platform/math/angle.h"
#include "vlib/random/shared_random.h"

namespace {

constexpr double frame_time = 1.0 / 60;
constexpr int longest_storm = 60 * 10;

bool AnyEffectLives() {
  for (int type = 0; type < effect_type_count; ++type) {
    if (EffectList().LiveCount(type) > 0) return true;
  }
  return false;
}

/// The heaviest storm from its start to its end, as the battle shows it, on a surface so small that filling its pixels
/// costs next to nothing: what is left is the update and the vertices. Answers the number of frames.
int PlayStorm() {
  velmo::shared_random() = velmo::random_t(1);
  SpawnStormCrash({});
  int frames = 0;
  while (AnyEffectLives() && frames < longest_storm) {
    UpdateBillboardCamera();
    UpdateAllEffects(frame_time);
    {
      const velmo::graphic::scene_state_t scene;
      for (int type = 0; type < logic_effect_type; ++type) DrawEffectPass(type);
    }
    D3D_Device()->finish();
    ++frames;
  }
  return frames;
}

bench::Timings CompareStormWithFullScreenQuads() {
  const GameFolder folder;
  const auto game = platform::program_file().parent_path().parent_path() / "game";
  platform::use_folders(platform::HostFolders{.program = game}.with_user_folder(folder.user()));
  bench::BareGl bare;
  const HeadlessGraphics graphics({16, 9});
  D3D_SetProjectionMatrix(math::half_pi / 2, 16.0f / 9, 1, 1000);
  D3D_SetViewMatrix({0, 30, -60}, {0, 4, 0}, {0, 1, 0});
  const int frames = PlayStorm();
  return bench::compare([] { PlayStorm(); },
                        [&] {
                          for (int i = 0; i < frames; ++i) bare.draw_full_screen_quad();
                        });
}

const bench::Benchmark storm{"The heaviest storm, a frame updated and drawn without its pixels",
                             "a full-screen blended quad", 3, CompareStormWithFullScreenQuads};

}  // namespace
