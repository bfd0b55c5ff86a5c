#pragma once

#include "base/settings/registry.h"

// Two stored values from which the next start learns how this run ended.

/// Set while the game runs.
inline void SetSafetyQuit(bool running) { WriteRegistryDword(running, main_section, "SafetyQuit"); }
inline bool IsSafetyQuitSet() { return ReadRegistryDword("SafetyQuit", 0); }

/// Set while it runs on in an inactive window.
inline void SetSafetyPause(bool running) { WriteRegistryDword(running, main_section, "SafetyPause"); }
inline bool IsSafetyPauseSet() { return ReadRegistryDword("SafetyPause", 0); }
