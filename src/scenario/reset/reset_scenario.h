#pragma once

/// Clears the local variables, and the player's data too if `reset`. Then calls the scripts' "initialized".
void InitVariables(bool reset);

/// Takes the message windows off the screen, with their buttons, the indicator and the links.
void ResetMessageWindows(bool release_visuals);

/// Leaves no scene and a new script host, as before a load or a restart. It may be called from inside a script.
void ResetScenario();

/// Resets it, and goes back to the title: the label "restart" of "start".
void RestartScenario();
