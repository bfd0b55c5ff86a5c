#pragma once

/// Draws the back image, frame, face and text of each window that is shown or fading out, the current one last, and
/// commits the message on show to the backlog.
void DrawMessageWindows();

/// Whether the current slot is among them.
bool IsMessageWindowVisible();
