#pragma once

/// Forgets what the camp keeps while a game runs, once it has ended: the data files read on first need, the shop's
/// list and purchase total, the name entry and the list of units. A game that starts later in the same process then
/// begins with them as a fresh run does, and reads the files of its own installation.
void EndCampGame();
