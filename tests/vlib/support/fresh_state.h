#pragma once

#include "fresh_process.h"

/// What tests leave of the object library's state: the shared random generator.
void KeepVlibFresh(FreshProcess& fresh);
