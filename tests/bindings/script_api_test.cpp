#include "bindings/support/script_api_test.h"

namespace {

TEST_F(ScriptApiTest, HasItsConstants) {
  EXPECT_EQ(Lua(R"(
    local count = 0
    for _, module in ipairs{_G, gmenu} do
      for _, value in pairs(module) do count = count + (type(value) == "number" and 1 or 0) end
    end
    return count)"),
            "128");
  EXPECT_EQ(Eval("gmenu.GMT_EXIT, GMT_EXIT, DIR_U, DIR_L, T_SIZE, T_PI4, BTL_RSL_Retry"),
            "-100 nil 0 6 2147483647 26 2");
}

// Every function that the interface registers takes part. Its own error messages tell which arguments it wants.
TEST_F(ScriptApiTest, NoArgumentsCrashAnyFunction) {
  LuaScript bare;
  OpenScriptApiHook = nullptr;
  bare.Initialize();
  bare.RunBuffer(
      "function names() local t = {} for name in pairs(_G) do t[#t + 1] = name end return table.concat(t, ' ') end",
      "bare");
  OpenScriptApiHook = OpenScriptApi;
  const auto standard_names = std::get<std::string>(bare.CallFunction("names", {}, 1)->front());

  Lua("standard = ' user_data _find_file _find_dir reload init initialized " + standard_names + " '");
  const std::string tested = Lua(R"(
    local plain = {number = 1, string = "a", boolean = false}
    local extremes = {
      number = {0, -1, 0/0, 1/0, -1/0, 1e300, 2^31 - 1, -2^31, 2^32},
      string = {"", "%s%n", "\129", ("x"):rep(5000), "..\\"},
      boolean = {true},
    }

    local function signature(f)
      local types, values = {}, {}
      while true do
        local ok, message = pcall(f, unpack(values))
        local wanted = not ok and message:match("is '%[no object%]'; '(%a+)' expected")
        if not wanted then return types, values end
        types[#types + 1], values[#values + 1] = wanted, plain[wanted]
      end
    end

    local function try_each(f, values, index, others)
      local usual = values[index]
      for i = 0, #others do -- Entry 0 is nil.
        values[index] = others[i]
        pcall(f, unpack(values, 1, values.n))
      end
      values[index] = usual
    end

    local count = 0
    local function try(name, f)
      local types, values = signature(f)
      values.n = #types
      assert(not pcall(f, unpack(values, 1, values.n + 2)), name .. " takes surplus arguments")
      for index, kind in ipairs(types) do try_each(f, values, index, extremes[kind]) end
      for _, number in ipairs(extremes.number) do
        for index, kind in ipairs(types) do if kind == "number" then values[index] = number end end
        pcall(f, unpack(values, 1, values.n))
      end
      count = count + 1
    end

    local functions, names = {}, {}
    for _, module in ipairs{_G, gmenu} do
      for name, value in pairs(module) do
        if type(value) == "function" and not standard:find(" " .. name .. " ", 1, true) then
          functions[name], names[#names + 1] = value, name
        end
      end
    end
    table.sort(names)
    for _, name in ipairs(names) do try(name, functions[name]) end
    return count)");
  EXPECT_GE(std::stoi(tested), 40);
}

}  // namespace
