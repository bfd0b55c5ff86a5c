#pragma once

#include <memory>

class CBalloon;

// A balloon on the scene that holds the script until the reader ends the page.

/// Replaces any other.
void ShowWaitBalloon(std::unique_ptr<CBalloon> balloon);
bool HasWaitBalloon();

/// It is drawn once more, and then lets the script go.
void FinishWaitBalloon();

void DrawWaitBalloon();
void DestroyWaitBalloon();
