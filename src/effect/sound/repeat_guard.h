#pragma once

#include <string_view>

// Keeps a burst of like effects from stacking one sound: a name may start once in 0.05 s of the effects' time.

/// Answers whether the sound may start, and blocks the name if so. Case counts.
bool CheckSeRepeatGuard(std::string_view name);

void UpdateSeRepeatGuard(double dt);
void ClearSeRepeatGuard();
