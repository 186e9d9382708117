#pragma once
// Writes the mode and option flags to the trace whenever one of them has changed since the last
// look; called after every input event and every frame.
void traceFlagsIfChanged();
