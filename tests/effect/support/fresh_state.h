#pragma once

#include "fresh_process.h"

/// What tests leave of the effect floor's state: the effects in the list and its masks.
void KeepEffectFresh(FreshProcess& fresh);
