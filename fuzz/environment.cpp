#include "environment.h"

#include <cstdlib>
#include <memory>

#include "base/log/log.h"
#include "base/support/game_folder.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "gamedata/support/tables.h"

namespace {

struct Environment {
  Environment() { WriteSampleTables(folder); }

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
