#pragma once

#include "fresh_process.h"

/// What tests leave of the battle's state: the grid and the battle's own globals.
void KeepBattleFresh(FreshProcess& fresh);
