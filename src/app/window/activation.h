#pragma once

/// Pauses or resumes the game, its music and its input as the program loses or gains activation.
void OnActivationChanged(bool active);

/// Takes the input devices, and then polls them, or gives them up. Does nothing while input is not set up.
void AcquireInput(bool acquire);

/// Takes them as soon as the program is active.
void ReacquireInputSoon();
