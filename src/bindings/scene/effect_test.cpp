/*
 * Exposes the effect test to scripts, mostly by passing its functions on unchanged; their
 * signatures set the arguments.
 */
#include "field/object/effect_test.h"

#include <optional>

#include "bindings/families.h"

namespace bindings {

void BindEffectTest(Module& module) {
  // Called without an argument, this switches the test off.
  module.Function("EFFTEST_SetEnable", [](std::optional<bool> on) { tessar::SetEffTestEnable(on.value_or(false)); });
  module.Function("EFFTEST_Release", tessar::ReleaseEffTest);
  module.Function("EFFTEST_Create", [](std::string_view field, std::string_view character) {
    return tessar::CreateEffTest(field, character);
  });
  module.Function("EFFTEST_Capture", tessar::CaptureEffTest);
  module.Function("EFFTEST_Begin", tessar::BeginEffTest);
}

}  // namespace bindings
