#pragma once

#include "fresh_process.h"

/// What tests leave of the front end's state: the title screen and its tables.
void KeepFrontendFresh(FreshProcess& fresh);
