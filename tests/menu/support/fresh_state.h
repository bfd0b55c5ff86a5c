#pragma once

#include "fresh_process.h"

/// What tests leave of the menu floor's state: menu windows and trees, the shared frames and the widgets' input.
void KeepMenuFresh(FreshProcess& fresh);
