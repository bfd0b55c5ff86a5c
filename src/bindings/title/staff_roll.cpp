// The staff roll, and what the scripts may ask about the build.

#include "frontend/staff/staff_roll.h"
#include "bindings/families.h"
#include "platform/text/sjis.h"

namespace bindings {

void BindStaffRoll(Module& module) {
  module.Function("_BeginStaffroll", BeginStaffRoll);
  module.Function("CheckTypeName", [](std::string_view type) { return sjis::equal_ignoring_case(type, "release"); });
  module.Function("IsDebug", [] { return false; });
}

}  // namespace bindings
