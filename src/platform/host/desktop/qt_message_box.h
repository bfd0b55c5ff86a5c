#pragma once

#include "platform/host/message_box.h"

class QWidget;

namespace platform {

Answer show_message_box(const MessageBox& box);

/// The window that a new modal dialog belongs over: the dialog in front, else the main window, else none.
QWidget* dialog_parent();

}  // namespace platform
