#pragma once

/// For reports of faults: logs where the game stands, from the save point to the text on the screen.
void DumpSaveHeader();
