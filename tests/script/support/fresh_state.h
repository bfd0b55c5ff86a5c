#pragma once

#include "fresh_process.h"

/// What tests leave of the script floor's state: the script host, the variables, the flags and the hooks.
void KeepScriptFresh(FreshProcess& fresh);
