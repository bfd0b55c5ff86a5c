#pragma once

#include <string>

#include "script/host/lua_script.h"

/// Calls a function of the scripts that they need not have. Nothing when there is no script state or no such function.
void CallScriptHook(const std::string& function, const ScriptValues& arguments = {});
