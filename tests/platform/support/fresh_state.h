#pragma once

#include "fresh_process.h"

/// What tests leave of the platform's state: what the host that serves tests without one of their own was asked.
void KeepPlatformFresh(FreshProcess& fresh);
