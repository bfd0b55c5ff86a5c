#pragma once

#include "fresh_process.h"

/// What tests leave of the device floor's state: the cursor, the sound levels and the device's settings.
void KeepDeviceFresh(FreshProcess& fresh);
