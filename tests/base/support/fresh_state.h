#pragma once

#include "fresh_process.h"

/// What tests leave of the base floor's state: processes, settings, the clock, the log and the screen's globals.
void KeepBaseFresh(FreshProcess& fresh);
