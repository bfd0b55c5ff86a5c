#pragma once

#include <memory>

#include "app/disguise/disguise.h"

/// Hides the window behind an icon in the notification area. Null on a desktop without one.
std::unique_ptr<TDISGUISE> MakeTrayDisguise();
