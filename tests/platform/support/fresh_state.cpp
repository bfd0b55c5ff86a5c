#include "platform/support/fresh_state.h"

#include "platform/host/headless/headless_host.h"

void KeepPlatformFresh(FreshProcess& fresh) {
  // Before each test no host of a test is in use, so this is the one that the platform falls back on.
  auto& fallback = static_cast<platform::HeadlessHost&>(platform::host());
  fresh.keep(fallback.screens, fallback.answers, fallback.asked, fallback.opened);
}
