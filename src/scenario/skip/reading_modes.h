#pragma once

// In auto mode a page ends by itself after a pause; while skipping, pages and waits end at once.
// Their state is `auto_mode`, `skip_request` and `skip_running` of `SystemFlags`.

/// Ends auto mode. Skipping starts only on a page that may be skipped, and with no menu window waiting for an answer.
void ToggleSkipMode();

/// Ends the skip request, and closes the backlog if auto mode starts.
void ToggleAutoMode();

/// Whether the player may use the toggle now. A mode that is on can always be switched off.
bool CanSkipMode();
bool CanAutoMode();

/// Whether this frame skips, by the request or by a key that is held. It also releases the Ctrl latch.
bool TestSkipping();

/// The reader has taken over. `skip_running` follows with the next frame.
void StopSkipAndAuto();

/// For choices and movies: ends both modes at once, unless the player has set them to survive those.
void InterruptSkipAndAuto();
