#include <cstdio>
#include <cstdlib>

#include "app/main_loop.h"
#include "app/startup/startup.h"
#include "app/wiring.h"
#include "base/screen/frame_control.h"
#include "base/system/product.h"
#include "platform/files/drives.h"
#include "platform/host/desktop/desktop_host.h"

namespace {

/// With VANTORIA_FIRST_FRAME set, the program says on its output when the title's first frame is shown, so that its
/// start-up can be timed from outside.
void ReportFirstFrame() {
  if (!std::getenv("VANTORIA_FIRST_FRAME")) return;
  RunFrameNow(true);
  std::puts("first frame");
  std::fflush(stdout);
}

}  // namespace

int main() {
  const std::unique_ptr<platform::Host> host = platform::make_desktop_host(product_name);
  const platform::HostInUse host_in_use(*host);
  platform::use_folders(platform::HostFolders::standard());
  WireFloors();
  WireDialogs();

  if (StartGame()) {
    ReportFirstFrame();
    RunMainLoop();
  }
  ShutDownGame();
  return 0;
}
