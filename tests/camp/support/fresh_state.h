#pragma once

#include "fresh_process.h"

/// What tests leave of the camp's state: the battle that its queries ask about.
void KeepCampFresh(FreshProcess& fresh);
