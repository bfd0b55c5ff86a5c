#pragma once

#include "platform/host/headless/headless_host.h"
#include "platform/host/virtual_clock.h"

/// A headless host on a virtual clock. The game uses both for as long as this lives.
class VirtualHost {
 public:
  platform::VirtualClock clock;

 private:
  platform::ClockInUse clock_in_use_{clock};

 public:
  platform::HeadlessHost host;

 private:
  platform::HostInUse host_in_use_{host};
};
