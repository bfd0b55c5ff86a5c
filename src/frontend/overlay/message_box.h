#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "frontend/overlay/overlay_stack.h"

/// A question over the game, in a menu of its own: "/" separates its lines. `answer` hears true for yes, and nothing
/// when the box is closed from outside. `kind` is `MessageBox` or `EndMessageBox`, which is the quit question.
void AskOverlayQuestion(std::string_view text, std::function<void(bool yes)> answer,
                        OverlayKind kind = OverlayKind::MessageBox);

/// A notice with one button.
void ShowOverlayNotice(std::string_view text, std::function<void()> dismissed = {});
