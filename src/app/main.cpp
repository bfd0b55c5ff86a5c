#include "app/main_loop.h"
#include "app/startup/startup.h"
#include "app/wiring.h"
#include "base/system/product.h"
#include "platform/files/drives.h"
#include "platform/host/desktop/desktop_host.h"

int main() {
  const std::unique_ptr<platform::Host> host = platform::make_desktop_host(product_name);
  const platform::HostInUse host_in_use(*host);
  platform::use_folders(platform::HostFolders::standard());
  WireFloors();
  WireDialogs();

  if (StartGame()) RunMainLoop();
  ShutDownGame();
  return 0;
}
