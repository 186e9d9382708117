#pragma once
// Losing the display ends the game at once, with a message on standard error and exit status 1:
// an X server that goes away, or an X error on the game's window (another client destroyed it).
// Nothing is saved and nothing is torn down on the way out: the engine cannot be shut down
// without its display, and the player's save was last written at the end of a mission.
void endGameWhenDisplayIsLost();
