#include "environment.h"

#include <cstdlib>
#include <memory>

#include "base/log/log.h"
#include "base/support/game_folder.h"
#include "device/movie/movie.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "gamedata/support/tables.h"
#include "platform/host/message_queue.h"
#include "platform/support/virtual_host.h"

namespace {

/// Time passes in steps of this many seconds, as it would between the frames of the game.
constexpr double time_step = 0.01;

struct Environment {
  Environment() {
    WriteSampleTables(folder);
    // Mixed and dropped: a recording would grow with every input.
    DirectSound::Create();
    CreateMusicWindow(MusicDeviceKind::Stream);
  }

  ~Environment() {
    StopMovie();
    DestroyMusicWindow();
    DirectSound::Destroy();
  }

  VirtualHost virtual_host;
  GameFolder folder;
  HeadlessGraphics graphics{{VirtualScreenWidth, VirtualScreenHeight}};
  FontEngine fonts;
};

std::unique_ptr<Environment> environment;

}  // namespace

void PrepareFuzzEnvironment() {
  if (environment) return;
  // A million inputs would each leave their complaint in the log file.
  LogEnabled = false;
  environment = std::make_unique<Environment>();
  // Before the caches of the font engine and the device, which are older, go away.
  std::atexit([] { environment.reset(); });
}

void WriteGameFile(std::string_view game_path, platform::ByteView bytes) {
  environment->folder.write(game_path, bytes);
}

void PassFuzzTime(double seconds) {
  for (double passed = 0; passed < seconds; passed += time_step) {
    environment->virtual_host.clock.advance(time_step);
    platform::message_queue().dispatch_waiting();
  }
}
