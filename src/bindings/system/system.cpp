/*
 * Connects scripts with the program around the story: settings, screen, script files, the main
 * window and the clock. Quitting and opening the settings are sent to the main window as messages,
 * while a restart is only recorded in RestartRequested for other code to act on. BindSystem is the
 * entry point and brings in the settings and screen groups before adding its own functions.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "base/files/file_access.h"
#include "base/log/log.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/system/product.h"
#include "base/time/timer.h"
#include "bindings/families.h"
#include "bindings/hooks.h"
#include "device/graphics/resources/texture.h"
#include "scenario/picture/scene_visuals.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"

namespace bindings {
namespace {

// Scripts pass these numbers as they are, so changing a value changes what existing scripts ask
// for.
enum class ThingKind : int32_t { File = 1, Texture = 2, Layer = 3, Sprite = 4 };

bool Exists(std::string_view name, ThingKind kind) {
  switch (kind) {
    case ThingKind::File: return FindFile(name).has_value();
    case ThingKind::Texture: return static_cast<bool>(D3DTexture::Find(name));
    case ThingKind::Layer: return FindLayer(name) != nullptr;
    case ThingKind::Sprite: return FindSprite(name) != nullptr;
  }
  // Reached when a script passes a number outside the enum, such as 0 or 5: no case matches, and
  // the answer is that nothing exists.
  return false;
}

// Without an item, the script file at the top of the stack is marked instead. If there is none
// either, the hook receives an empty name.
void MarkAsSeen(std::string item) {
  if (item.empty()) item = GetScriptFileFromTop(0).value_or("");
  SetMeFlagHook(item, 1);
}

void Quit(bool immediately) { MainWindow().send({immediately ? uint32_t{message_id::quit_now} : message_id::close}); }

void BindSettings(Module& module) {
  module.Function("_getregistry", [](std::string_view name) { return ReadRegistryDword(name, 0); });
  module.Function("_setregistry",
                  [](std::string_view name, int32_t value) { WriteRegistryDword(value, main_section, name); });
  module.Function("_IsHSceneSkip", [] { return HSceneSkip != 0; });
  module.Function("_OpenConfig", [] { MainWindow().send(CommandMessage(command_id::settings)); });
}

void BindScreen(Module& module) {
  module.Function("_ClientWidth", [] { return ScreenWidth; });
  module.Function("_ClientHeight", [] { return ScreenHeight; });
  // Scripts can ask for three sizes: the screen's own, the virtual screen's under the Base names,
  // and that of VirtualScreenRect under the Visual names. ShowNotice places its box by the last of
  // these.
  module.Function("_ClientWidthBase", [] { return VirtualScreenWidth; });
  module.Function("_ClientHeightBase", [] { return VirtualScreenHeight; });
  module.Function("_VisualWidth", [] { return VirtualScreenRect.width(); });
  module.Function("_VisualHeight", [] { return VirtualScreenRect.height(); });
  module.Function("_IsFullScreen", [] { return !Windowed; });
  // A toggle: the new mode is the opposite of the current one, so calling it twice asks for the
  // first mode again.
  module.Function("_ChangeScreen",
                  [] { ChangeScreenModeHook(Windowed ? ScreenMode::FullScreen : ScreenMode::Window); });
}

}  // namespace

void BindSystem(Module& module) {
  BindSettings(module);
  BindScreen(module);
  module.Function("_include", [](std::string_view name) { return LoadScript(ScriptPath(name)); });
  module.Function("_is_exist", Exists);
  module.Function("_GetVersion", [] { return GetVersionWord(); });
  module.Function("_SetMemory", MarkAsSeen);
  module.Function("_QuitGame", Quit);
  // Only sets a flag, so the call returns and the script runs on until the request is picked up.
  module.Function("_FromStartScript", [] { RestartRequested = true; });
  // The text is passed as an argument and not as the format, so a percent sign in it is printed as
  // it stands.
  module.Function("_DispDebugMsg", [](std::string_view text) { LogPrintf("%s", text); });
  // This is the clock that _strict_wait measures against: a script adds its wait to GetTimer() and
  // passes the sum as the deadline.
  module.Function("GetTimer", GetAppTime);
}

}  // namespace bindings
