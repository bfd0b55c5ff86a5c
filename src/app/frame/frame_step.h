#pragma once

/// Runs one frame of the whole program: input, updates, drawing and presenting. Time moves by at most 1/15 s.
/// Without `advance` it polls no input, and time moves only for a single step that is pending.
void FrameStep(bool advance);
