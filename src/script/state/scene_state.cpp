/*
 * The wheel's count restarts from wheel_carry, or 0 without an input.
 */
#include "script/state/scene_state.h"

#include "device/input/input.h"

void ResetWheelAccumulator() {
  const DIApplication* input = DIApplication::Instance();
  WheelAccumulator = input ? input->wheel_carry : 0;
}
