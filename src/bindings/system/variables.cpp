/*
 * Hands the variable store's functions to scripts under their script names, with separate
 * functions for ordinary and global variables.
 */
#include "script/variables/variables.h"

#include "bindings/families.h"
#include "scenario/reset/reset_scenario.h"

void bindings::BindVariables(Module& module) {
  module.Function("GetVar", GetVar);
  module.Function("GetVarF", GetVarF);
  module.Function("SetVar", SetVar);
  module.Function("SetVarF", SetVarF);
  module.Function("HasVar", HasVar);
  module.Function("_InitVar", InitVariables);
  // Empties the global variables only, while the ordinary ones are left to _InitVar.
  module.Function("InitGlobalVar", [] { GlobalVariables().clear(); });
  module.Function("GetGlobalVar", GetGlobalVar);
  module.Function("SetGlobalVar", SetGlobalVar);
  module.Function("HasGlobalVar", HasGlobalVar);
}
