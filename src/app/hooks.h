#pragma once

#include <functional>
#include <string_view>

#include "base/object/hook.h"
#include "platform/host/message.h"

// What start-up, the frame step and the main window ask of the rest of the game. wiring.cpp fills these in.

struct FrontEndCalls {
  Hook<void()> RestartFlow;
  Hook<void()> QuitFlow;  ///< While it is unset, closing the window quits at once.
  Hook<bool()> CanOpenSystemMenu;
  Hook<bool()> ToggleSystemMenu;  ///< True when it opened the menu.
  Hook<bool()> IsMessageBoxOpen;
  Hook<bool()> IsEndMessageBoxOpen;
  Hook<bool()> IsSaveLoadMenuOpen;
};

/// Dialogs that need a desktop. A replay leaves them unset, and so passes them all.
struct DialogCalls {
  // Each of these three answers true to end the program.
  Hook<bool()> ShowUncleanExitNotice;
  Hook<bool()> CheckForUpdate;
  Hook<bool()> ShowLauncher;

  Hook<void(uint32_t command)> ShowSettings;  ///< It opens its own dialog scope.
  Hook<void(std::string_view screenshot)> PostScreenshot;
  Hook<void()> SendSupportMail;

  Hook<bool()> IsBattleRunning;  ///< The difficulty cannot be changed meanwhile.
};

enum class CloseAnswer { QuitNow = 0, Refused = 1, RunQuitFlow = 2 };

/// All but the first three are called only while `DisguiseActive` is set.
struct DisguiseCalls {
  Hook<bool()> IsDisguiseAllowed;
  Hook<void()> StartDisguise;      ///< Ends the disguise when there is one.
  Hook<bool()> KeepsWindowHidden;  ///< A full screen that loses activation is to be hidden, and not minimized.
  Hook<bool(const platform::Message&)> OnMessage;  ///< True when it consumed the message.
  Hook<CloseAnswer()> ConfirmQuit;
  Hook<bool()> Present;  ///< May paint over the frame, and answers whether to show it.
  Hook<void()> Remove;   ///< Without a question, as the program ends.
};

inline FrontEndCalls FrontEndHooks;
inline DialogCalls DialogHooks;
inline DisguiseCalls DisguiseHooks;
