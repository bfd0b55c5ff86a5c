/*
 * Holds the host that game code reaches. HostInUse objects nest, each putting back the one it
 * replaced, so they must end in reverse order.
 */
#include "platform/host/host.h"

#include <utility>

#include "platform/host/headless/headless_host.h"

namespace platform {
namespace {

Host* host_in_use = nullptr;

}  // namespace

Host& host() {
  if (host_in_use) return *host_in_use;
  static auto* const fallback = new HeadlessHost;  // Outlives every static that uses it.
  return *fallback;
}

HostInUse::HostInUse(Host& host) : previous_(std::exchange(host_in_use, &host)) {}

HostInUse::~HostInUse() { host_in_use = previous_; }

}  // namespace platform
