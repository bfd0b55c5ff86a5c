#pragma once

#include "fresh_process.h"

/// What tests leave of the node worlds' state: the view of the scene drawn last and the result of the last core.
void KeepWorldFresh(FreshProcess& fresh);
