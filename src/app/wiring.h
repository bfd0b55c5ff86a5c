#pragma once

/// Ties the floors together by filling in their hooks. Call it before `StartGame`.
void WireFloors();

/// Fills in the hooks that need a desktop.
void WireDialogs();
