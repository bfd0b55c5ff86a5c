#pragma once

#include <string_view>

class QComboBox;
class QFont;
class QWidget;

// What the controls of all dialogs share.

/// Gives a control a help balloon, which obeys "BalloonEnable" and "BalloonTime". A control keeps its first text.
void AttachTooltip(QWidget* control, std::string_view text);

/// Widens the drop-down list to its widest item, and answers its width; 0 when it has no items.
int FitComboDropWidth(QComboBox& combo);

/// The font of logs, notes and figures that line up.
QFont FixedPitchFont(int pixels);

/// Empties the clipboard when there is no text.
void CopyToClipboard(std::string_view text);
