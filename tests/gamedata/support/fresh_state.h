#pragma once

#include "fresh_process.h"

/// What tests leave of the game data: the player's data, the tables that it and others read, and the hooks.
void KeepGamedataFresh(FreshProcess& fresh);
