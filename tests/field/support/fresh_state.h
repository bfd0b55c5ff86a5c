#pragma once

#include "fresh_process.h"

/// What tests leave of the field's state: the scene objects and their commands, and the field renderer's globals.
void KeepFieldFresh(FreshProcess& fresh);
