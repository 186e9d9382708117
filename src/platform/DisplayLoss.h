#pragma once
// Losing the display ends the game at once, with a message on standard error and exit status 1:
// the connection to the X server gone, or the game's own window gone (another client destroyed
// it, and the display names it in an error). Nothing is saved and nothing is torn down on the way
// out: the engine cannot be shut down without its display, and the player's save was last written
// at the end of a mission.
//
// Any other X error is not a lost display: a request on another client's window that has just
// gone, say. The first is said on standard error and the game goes on; later ones are not said.

// The game's windows: SDL's, which takes the input, and the engine's, which it renders into.
const int GAME_WINDOW_COUNT = 2;

void endGameWhenDisplayIsLost(const unsigned long (&gameWindows)[GAME_WINDOW_COUNT]);
