#pragma once

#include <string_view>

class QComboBox;
class QWidget;

// What the controls of all dialogs share.

/// Gives a control a help balloon, which obeys "BalloonEnable" and "BalloonTime". A control keeps its first text.
void AttachTooltip(QWidget* control, std::string_view text);

/// Widens the drop-down list to its widest item, and answers its width; 0 when it has no items.
int FitComboDropWidth(QComboBox& combo);
