#pragma once
// The first flights' hints: one short line at a time at the bottom of the view, teaching what the
// README's "How to play" teaches. A hint shows when the flight gives it a reason, until the player
// has done what it says or for a few seconds; at most once a mission, and never again in this run
// once done. Only the skip hint shows over a cut-scene. The table in Hints.cpp holds, for each,
// its text in both languages, where and when it may show, and what dismisses it.
#include "world/Hud.h"

#include <cstdint>
#include <string>

namespace Ogre {
class Overlay;
class OverlayElement;
} // namespace Ogre

// In the order they are tried when none shows.
enum HintId {
    HINT_SKIP,       // K skips a cut-scene flight
    HINT_STEER,      // the mouse steers; the cyan ring is the turn
    HINT_FIRE,       // the lasers
    HINT_ARROWS,     // follow the amber arrows to an invader off screen
    HINT_LEAD,       // the gun mark on the gold diamond
    HINT_MISSILES,   // the missiles
    HINT_DIFFICULTY, // too hard? the options' difficulty row
    HINT_MENU,       // Esc opens the menu
    HINT_COUNT,
    HINT_NONE = HINT_COUNT
};

enum HintScreen { HINTS_ELSEWHERE, HINTS_IN_FLIGHT, HINTS_IN_CUTSCENE };

// The game as the hints see it at one step of a mission.
struct HintSituation {
    HintScreen screen = HINTS_ELSEWHERE; // a demo, a lost ship and the story are elsewhere
    bool enabled = true;                 // the player's Hints setting
    bool english = false;
    int missionNumber = 0;
    bool steering = false;  // the player's hand turns the ship
    int32_t boltsFired = 0; // this mission's, so far
    int32_t boltsHit = 0;
    int32_t missilesFired = 0;
    bool missilesLeft = false;
    int32_t hullPercent = 100;
    HudSight sight;
};

// What the hints remember from one step to the next.
struct HintWatch {
    bool lostLastMission = false;
    bool arrowsOnly = false; // the last step marked invaders off screen and none on it
    int32_t boltsHit = 0;
    float sinceGunOnLead = 1e9f; // seconds since the gun mark last stood on the lead mark
};

class Hints {
public:
    Hints();
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;

    // One step of a mission: what the player did, and the hint to show.
    void step(float dt, const HintSituation& now);
    // The player did what the hint teaches: it goes, and never shows again in this run.
    void done(HintId hint);
    // A new mission: each hint not yet done may show once in it.
    void startMission();
    // The mission is over: nothing shows, and a loss is remembered for the next flight.
    void endMission(bool won);
    void hide();

    HintId showing() const { return shown; }
    bool isDone(HintId hint) const { return doneInRun[hint]; }

private:
    void show(HintId hint, const HintSituation& now);
    void dismiss(const char* reason);

    bool doneInRun[HINT_COUNT] = {};
    bool shownInMission[HINT_COUNT] = {};
    HintId shown = HINT_NONE;
    float shownSeconds = 0;
    float quietSeconds = 0; // since the last hint went
    HintWatch watch;
    Ogre::Overlay* overlay = nullptr;
    Ogre::OverlayElement* line = nullptr;
};

// "skip", "steer", ...: the hint's id in the trace.
const char* hintName(HintId hint);
// The hint's text as the player reads it.
std::string hintText(HintId hint, bool english);
