#pragma once

#include <string>

// What helps a player whose game has failed. None of it writes to the log, which may still be that of the last run.

/// Empty when there is none.
std::string LoadLogText();

/// Puts the log and "support.txt" on the clipboard, and opens a new mail that asks the player to paste them.
void SendSupportMail();

/// Tells that the last run did not end cleanly. True when the player wants to start all the same.
bool ShowUncleanExitNotice();
