#pragma once

#include "fresh_process.h"

/// What tests leave of the script interface's state: its hooks and the picture that scripts address.
void KeepBindingsFresh(FreshProcess& fresh);
