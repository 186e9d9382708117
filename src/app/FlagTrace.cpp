/*
 * Writes a "flags" trace line only when the legacy mode flags or the game's options differ from
 * the ones last written, or when none has been written yet. The snapshot gathers them, and its
 * inequality compares every field, so any single change produces a line.
 */
#include "app/FlagTrace.h"

#include "app/GameApplication.h"
#include "base/Trace.h"
#include "flow/ScreenFlow.h"

struct FlagSnapshot {
    bool presentationMode, dialogMode, dialogPending, startLevel, autosave, english;
    int missionNumber;

    bool operator!=(const FlagSnapshot& other) const {
        return presentationMode != other.presentationMode || dialogMode != other.dialogMode ||
               dialogPending != other.dialogPending || startLevel != other.startLevel ||
               autosave != other.autosave || english != other.english || missionNumber != other.missionNumber;
    }
};

static bool haveSnapshot = false;
static FlagSnapshot lastSnapshot;

void traceFlagsIfChanged() {
    // With tracing off the stored snapshot is not updated either.
    if (!traceEnabled())
        return;
    const LegacyFlags legacy = legacyFlags();
    const FlagSnapshot now = {legacy.presentationMode, legacy.dialogMode, legacy.dialogPending,
                              legacy.startLevel,       game.autosave,     game.english,
                              game.missionNumber};
    // On the first call haveSnapshot is false, so a line is written even with nothing changed.
    if (haveSnapshot && !(now != lastSnapshot))
        return;
    haveSnapshot = true;
    lastSnapshot = now;
    TraceLine("flags")
        .field("presentationMode", now.presentationMode)
        .field("dialogMode", now.dialogMode)
        .field("dialogPending", now.dialogPending)
        .field("startLevel", now.startLevel)
        .field("autosave", now.autosave)
        .field("english", now.english)
        .field("missionNumber", now.missionNumber);
}
