/*
 * Checks the script interface as a whole through a live Lua state: its constants, the presence of
 * the listed functions, the argument check of one of them, and a sweep that calls functions with
 * awkward values. The two name lists serve the presence test alone. The sweep finds its functions
 * by walking _G and gmenu, so a newly registered function joins it without being listed.
 */
#include <fmt/format.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/support/script_api_test.h"

namespace {

// The total covers the numbers held directly in _G and gmenu, so a constant added to or removed
// from either table changes it. One held in both would count twice.
TEST_F(ScriptApiTest, HasItsConstants) {
  EXPECT_EQ(Lua(R"(
    local count = 0
    for _, module in ipairs{_G, gmenu} do
      for _, value in pairs(module) do count = count + (type(value) == "number" and 1 or 0) end
    end
    return count)"),
            "128");
  // GMT_EXIT is found in gmenu and is nil as a global, which shows that the two tables are kept
  // apart.
  EXPECT_EQ(Eval("gmenu.GMT_EXIT, GMT_EXIT, DIR_U, DIR_L, T_SIZE, T_PI4, BTL_RSL_Retry"),
            "-100 nil 0 6 2147483647 26 2");
}

// The functions of the interface's lists, by module, in the order in which they are registered.
constexpr const char* global_functions = R"(
GetVar GetVarF SetVar SetVarF HasVar InitGlobalVar GetGlobalVar SetGlobalVar HasGlobalVar _include _text _font
_frame _name _page _setbgcolor _effect _layer _wait _strict_wait _patch _sprite _rename _trans _stand _capture _clear
_priority _setlink _startlink _face _playmusic _stopmusic _playsound _stopsound _fadesound _volume _getregistry
_setregistry _random _frandom _clearlot _setlot _totallot _getlot _playvoice _stopvoice _getvoicetime
_is_onceplayvoice _getvoicevolume _fadevoice _select _param _branch _save _abort_save_point _curtain _playmovie
_waitmovie _stopmovie _is_exist _request_snapshot_for_save _snapshot_for_save _ClientWidth _ClientHeight
_ClientWidthBase _ClientHeightBase _VisualWidth _VisualHeight _GetVersion _IsEffectSkip _IsHSceneSkip _IsFullScreen
_SetSystemFlag _GetSystemFlag _SetMemory _InitVar _QuitGame _FromStartScript _SaveMenu _LoadMenu _ImportMenu
_ExportMenu _IsAvailableImport _IsAvailableExport _SaveGameFile _LoadGameFile _LoadGameData _OpenConfig
_ChangeScreen _RecordLog _Message _SetEnterCursor _GetTextFontSizeBase _GetTextHeightBase _GetTextFontSize
_GetTextHeight _SetTextDrawTime _SetTextDrawPoint _SetTextColumn _GetTextColumn _GetMsgLength _SetMenuPos
_SetMenuColor _SetMenuDefaultFrame _SetCancelLabel _GetCancelLabel _IsCancelInput _DispDebugMsg GetTimer
_LoadUserIcon _ReleaseUserIcon _GetUserIconPath _GetUserIconInfo LoadTitleScranbleData LoadTitleNameData
LoadTitleBalloonData LoadTitlePageData LoadTitleFlagData ExitTitle InitTitle _ExecTitle CaptureTitle InitMouse
ActiveMouse BeginAddTitleItem EndAddTitleItem _AddTitleItem CaptureVisual _CallVisual _MeMenu _MeCall GetSave99Flag
SetSave99Flag CheckFlag SetTitleMode SetTitlePageMax SetTitlePage BackTitlePage NextTitlePage GetTitleMode
GetTitlePage InterruptSkip
_SceneRelease _SceneExec _SceneSetInfo _SceneSetArea _SceneSetCamera _SceneSetFov _BeginStaffroll CheckTypeName IsDebug
_RequestGameServer _EncodeBase64 _UrlEncode _ShowWebSite
IsSkipBattle IsSkipTrain btl_initialize_ btl_initialize_for_maptest_ btl_erase_retry btl_is_visible btl_set_visible
btl_is_active btl_set_active btl_run_ btl_result_ btl_release_ btl_terminate btl_capture_ btl_script_name btl_call_
btl_look_label_ btl_look_unit_ btl_speak_group_ id_to_name id_to_comment get_btl_difficulty set_btl_difficulty
can_btl_difficulty
NaN
OBJ_SetActive OBJ_SetVisible OBJ_SetParam OBJ_SetPos OBJ_SetOffset OBJ_SetScale OBJ_SetCenter OBJ_SetAngle
OBJ_SetColor OBJ_SetDirID OBJ_SetAnime OBJ_SetTimeRate OBJ_Backup OBJ_Restore OBJ_GetParam OBJ_GetPosX OBJ_GetPosY
OBJ_GetPosZ OBJ_GetOffsetX OBJ_GetOffsetY OBJ_GetOffsetZ OBJ_GetScaleX OBJ_GetScaleY OBJ_GetScaleZ OBJ_GetCenterX
OBJ_GetCenterY OBJ_GetCenterZ OBJ_GetYaw OBJ_GetPitch OBJ_GetRoll OBJ_GetColorR OBJ_GetColorG OBJ_GetColorB
OBJ_GetColorA OBJ_GetDirID OBJ_GetAnimeTime OBJ_GetTimeRate SCD_Begin SCD_End SCD_GetTag SCD_SetTimeRate
SCD_SetActive SCD_SetVisible SCD_SetRemove SCD_SetParam SCD_SetPos SCD_SetOffset SCD_SetScale SCD_SetCenter
SCD_SetAngle SCD_SetColor SCD_SetAnime SCD_SetBackup SCD_SetRestore SCD_SetCameraEye SCD_SetCameraAt
SCD_SetCameraAngle SCD_SetCameraZoom SCD_SetCameraSpeed SCD_SetCameraLock EFFTEST_SetEnable EFFTEST_Release
EFFTEST_Create EFFTEST_Capture EFFTEST_Begin)";
// Names are split at white space, so line breaks here carry no meaning. They are looked up with
// the prefix "gmenu.".
constexpr const char* gmenu_functions = R"(
GM_ClearItemList GM_AddItemList GM_GetBuyMoney GM_Restore GM_Store GM_Buy GM_Sell GM_InputName GM_InputPass
GM_GetInputName GM_StatusMenu GM_LeaveUnit GM_SetingUnit GM_CocoonFinal GM_Studio GM_AddUnit GM_GetRandomUnitDefName
GM_GetUnitDefName GM_EmuBattleWin)";

TEST_F(ScriptApiTest, RegistersEveryFunctionOfItsLists) {
  // Gathers the missing names instead of stopping at the first, so one failed run shows the whole
  // gap. For "gmenu." and "GM_Buy" it evaluates type(gmenu.GM_Buy), which is "nil" when nothing is
  // registered.
  const auto unregistered = [](std::string_view module, std::string_view names) {
    std::vector<std::string> missing;
    std::istringstream words{std::string(names)};
    for (std::string name; words >> name;) {
      if (Eval(fmt::format("type({}{})", module, name)) != "function") missing.push_back(name);
    }
    return missing;
  };
  EXPECT_THAT(unregistered("", global_functions), testing::IsEmpty());
  EXPECT_THAT(unregistered("gmenu.", gmenu_functions), testing::IsEmpty());
  EXPECT_EQ(Eval("GM_EmuBattleWin, gmenu.GetVar"), "nil nil") << "each module holds its own";
}

TEST_F(ScriptApiTest, EmulatedBattleWinTakesNoArgumentAndChangesNothing) {
  // The variable still reads 7 after the call, so the emulated win leaves the stored result alone.
  EXPECT_EQ(Lua("SetVar('Result', 7) gmenu.GM_EmuBattleWin() return GetVar('Result')"), "7");
  EXPECT_THAT(ErrorOf("gmenu.GM_EmuBattleWin(1)"),
              testing::HasSubstr(
                  "error in function 'GM_EmuBattleWin'.\n     argument #1 is 'number'; '[no object]' expected."));
}

// Every function that the interface registers takes part. Its own error messages tell which arguments it wants.
TEST_F(ScriptApiTest, NoArgumentsCrashAnyFunction) {
  // A second Lua state without the interface supplies the names that belong to Lua itself and must
  // stay out of the sweep.
  LuaScript bare;
  // The hook must be empty while the bare state starts. Otherwise the interface's own functions
  // would be taken for standard ones and the sweep would pass over them.
  OpenScriptApiHook = nullptr;
  bare.Initialize();
  bare.RunBuffer(
      "function names() local t = {} for name in pairs(_G) do t[#t + 1] = name end return table.concat(t, ' ') end",
      "bare");
  // Put back at once, so that states initialized later get the interface again.
  OpenScriptApiHook = OpenScriptApi;
  const auto standard_names = std::get<std::string>(bare.CallFunction("names", {}, 1)->front());

  // The spaces at both ends and between the names let the sweep search for " name " as a whole
  // word. Without them a function whose name is part of a longer one would be skipped.
  Lua("standard = ' user_data _find_file _find_dir reload init initialized " + standard_names + " '");
  // signature starts with no arguments, reads the wanted type from the error message, adds a plain
  // value of it and calls again: a function of a string and a number ends with "a", 1. A new
  // argument type needs an entry in plain, or the same type would be asked for without end, and
  // one in extremes. Two extra nils must be refused. Then nil and the extreme values replace one
  // argument at a time, and lastly the number arguments take the same extreme together.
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
  // pcall swallows the Lua errors of the odd calls, so what fails here is a crash, a refused
  // assert or too small a count. The lower bound keeps a sweep that found hardly any functions
  // from passing.
  EXPECT_GE(std::stoi(tested), 40);
}

}  // namespace
