#pragma once

#include "fresh_process.h"

/// What tests leave of the scenario floor's state: the message windows, the pictures, the records and the save slots.
void KeepScenarioFresh(FreshProcess& fresh);
