#pragma once

#include "fresh_process.h"

/// What tests leave of the application's state: the calls that the wiring fills in and the main window's flags.
void KeepAppFresh(FreshProcess& fresh);
