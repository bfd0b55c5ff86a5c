#pragma once

#include "fresh_process.h"

/// What tests leave of the object library's state: the generators of the whole run.
void KeepVlibFresh(FreshProcess& fresh);
