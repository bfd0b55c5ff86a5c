#pragma once

// A replay runs the script on within one frame, in silence. Afterwards the pictures, the music and the looping sounds
// are as if it had been read. It ends early when the script fails or ends.

/// Goes the way in `SinceSavePoint`, from the start of its label. False when there is no script stack.
bool ReplayAfterLoad();

/// Goes on to the next choice. False unless the reader is at a page and the script allows it.
bool FastForward();
