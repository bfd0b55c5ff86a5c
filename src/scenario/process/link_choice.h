#pragma once

#include <cstdint>

#include "platform/host/message.h"

// The player's side of a choice among the `Links` of scenario/picture/links.h.

/// Ends the choice with that link's group in the variable "Code". A negative index cancels it, if that is allowed.
void SelectLink(int32_t index);

/// Lets go of the link under the pointer, if there is one.
void ClearLinkHover();

/// The player has moved the pointer: it shows again, and lights up the link under it.
void HoverLinkAt(math::Point point);

/// Acts on a click or a key. Does nothing unless a choice is open.
void HandleLinkMessage(const platform::Message& message);

/// Once a frame: sends the pad's buttons and directions to the main window as the keys that they stand for.
void SendPadAsLinkKeys(double step);
