/*
 * Chooses, shows and dismisses one teaching hint at a time from a fixed table. Each row has a
 * screen, an optional test for when it may show and an optional test for when the player has done
 * it. Hints::step runs once per logic step: it first marks rows done whose test passes, then
 * refreshes watch (what the previous step saw), then either times out the shown hint or, after a
 * quiet pause, shows the first eligible row. Done hints stay done for the whole run; startMission
 * only forgets which hints were shown in the mission, so each shows at most once per mission, and
 * endMission must follow each mission for struggling to see a loss.
 */
#include "flow/Hints.h"

#include "base/Trace.h"
#include "combat/Laser.h"
#include "input/Bindings.h"
#include "options/Settings.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <cstdio>

static const char* const HINT_OVERLAY = "Tholm/HintOverlay";
static const char* const HINT_LINE = "Tholm/HintLine";
// A hint stays this long unless the player does what it says first; the next waits a little.
static const float HINT_SECONDS = 6.0f;
// dismiss sets the quiet time to 0, so a new hint waits this long; startMission sets it to this
// value so the first hint can show on the first step.
static const float QUIET_SECONDS = 1.5f;
// A bolt fired with the gun mark on the lead mark may hit as long as a bolt flies.
static const float BOLT_FLIGHT_SECONDS = Laser::range / Laser::speed;
// A player who struggles: the hull this low in the first missions.
static const int EARLY_MISSIONS = 3;
// For example mission 2 with the hull at 30 percent counts as struggling; from mission 4 on only a
// lost previous mission does.
static const int32_t LOW_HULL_PERCENT = 35;

// Each test reads now from this step and watch as refreshed at the end of the previous step.
static bool enemyOnScreen(const HintWatch&, const HintSituation& now) {
    return now.sight.brackets > 0;
}

static bool enemyOnlyOffScreen(const HintWatch&, const HintSituation& now) {
    return now.sight.arrows > 0 && now.sight.brackets == 0;
}

static bool leadMarkShown(const HintWatch&, const HintSituation& now) {
    return now.sight.leadMark;
}

static bool missileTarget(const HintWatch&, const HintSituation& now) {
    return now.sight.brackets > 0 && now.missilesLeft;
}

static bool struggling(const HintWatch& watch, const HintSituation& now) {
    return watch.lostLastMission ||
           (now.missionNumber <= EARLY_MISSIONS && now.hullPercent < LOW_HULL_PERCENT);
}

static bool steered(const HintWatch&, const HintSituation& now) {
    return now.steering;
}

static bool fired(const HintWatch&, const HintSituation& now) {
    return now.boltsFired > 0;
}

// An invader the arrows pointed at, turned onto the screen by the player's hand.
static bool turnedOntoScreen(const HintWatch& watch, const HintSituation& now) {
    // watch.arrowsOnly is last step's, so this passes on the step the brackets appear after only
    // arrows had, with the player steering.
    return watch.arrowsOnly && now.sight.brackets > 0 && now.steering;
}

static bool hitOnLead(const HintWatch& watch, const HintSituation& now) {
    // Bolts hit rose since last step, and the gun mark sat on the lead mark no longer ago than one
    // bolt's flight time.
    return now.boltsHit > watch.boltsHit && watch.sinceGunOnLead <= BOLT_FLIGHT_SECONDS;
}

static bool missileFired(const HintWatch&, const HintSituation& now) {
    return now.missilesFired > 0;
}

using HintTest = bool (*)(const HintWatch& watch, const HintSituation& now);

// Rows of hintRows must be in HintId order: hints index the table directly and row.id indexes the
// per-hint flags.
struct HintRow {
    HintId id;
    const char* name;
    const char* text[2]; // Italian, English; %s stands for the key of `key`, as the options name it
    Action key;          // ACTION_NONE: the text names no rebindable key
    HintScreen screen;   // where it shows
    HintTest mayShow;    // null: whenever its screen is up
    HintTest doneWhen;   // null: only a call to Hints::done dismisses it
};

// clang-format off
static const HintRow hintRows[HINT_COUNT] = {
    {HINT_SKIP, "skip",
     {"K salta il volo e fa uscire l'ondata", "K skips the flight: the wave comes out at once"},
     ACTION_NONE, HINTS_IN_CUTSCENE, nullptr, nullptr},
    {HINT_STEER, "steer",
     {"Muovi il mouse per virare: l'anello azzurro mostra la virata (C la ferma)",
      "Move the mouse to steer: the cyan ring shows your turn (C stops it)"},
     ACTION_NONE, HINTS_IN_FLIGHT, nullptr, steered},
    {HINT_FIRE, "fire",
     {"Tasto sinistro o %s: laser", "Left button or %s fires the lasers"},
     ACTION_LASERS, HINTS_IN_FLIGHT, enemyOnScreen, fired},
    {HINT_ARROWS, "arrows",
     {"Segui le frecce ambra: portano al nemico fuori schermo",
      "Follow the amber arrows to the enemy off screen"},
     ACTION_NONE, HINTS_IN_FLIGHT, enemyOnlyOffScreen, turnedOntoScreen},
    {HINT_LEAD, "lead",
     {"Metti il cerchio bianco sul rombo dorato e spara", "Put the white gun mark on the gold diamond and fire"},
     ACTION_NONE, HINTS_IN_FLIGHT, leadMarkShown, hitOnLead},
    {HINT_MISSILES, "missiles",
     {"Tasto destro o %s: missile", "Right button or %s fires a missile"},
     ACTION_MISSILES, HINTS_IN_FLIGHT, missileTarget, missileFired},
    {HINT_DIFFICULTY, "difficulty",
     {"Troppo difficile? Opzioni > Difficoltà", "Too hard? Options > Difficulty"},
     ACTION_NONE, HINTS_IN_FLIGHT, struggling, nullptr},
    {HINT_MENU, "menu",
     {"Esc apre il menu", "Esc opens the menu"},
     ACTION_NONE, HINTS_IN_FLIGHT, nullptr, nullptr},
};
// clang-format on

const char* hintName(HintId hint) {
    // An id out of range gives an empty name.
    return hint < HINT_COUNT ? hintRows[hint].name : "";
}

std::string hintText(HintId hint, bool english) {
    if (hint >= HINT_COUNT)
        return "";
    const HintRow& row = hintRows[hint];
    const char* text = row.text[english ? 1 : 0];
    if (row.key == ACTION_NONE)
        return text;
    // The key is looked up from the current binding each time, so the text follows a rebinding.
    const std::string key = keyLabel(keyForAction(row.key), english ? LANGUAGE_ENGLISH : LANGUAGE_ITALIAN);
    char line[160];
    // snprintf cuts text longer than 159 characters to fit the buffer.
    std::snprintf(line, sizeof line, text, key.c_str());
    return line;
}

Hints::Hints() {
    overlay = Ogre::OverlayManager::getSingleton().getByName(HINT_OVERLAY);
    line = Ogre::OverlayManager::getSingleton().getOverlayElement(HINT_LINE);
    overlay->hide();
}

void Hints::show(HintId hint, const HintSituation& now) {
    shown = hint;
    shownSeconds = 0;
    // Marks the hint so step will not show it again this mission, even if it is never done.
    shownInMission[hint] = true;
    line->setCaption(hintText(hint, now.english));
    overlay->show();
    TraceLine("hint").field("id", hintRows[hint].name);
}

void Hints::dismiss(const char* reason) {
    if (shown == HINT_NONE)
        return;
    // Does nothing when no hint is up; otherwise the quiet pause starts over.
    TraceLine("hint").field("id", hintRows[shown].name).field("dismissed", reason);
    shown = HINT_NONE;
    quietSeconds = 0;
    overlay->hide();
}

void Hints::done(HintId hint) {
    // Repeat calls and ids out of range are ignored; doneInRun is never cleared by startMission,
    // so a done hint never returns in this run.
    if (hint >= HINT_COUNT || doneInRun[hint])
        return;
    doneInRun[hint] = true;
    // Only the hint currently up is dismissed; a done hint not on screen is simply never shown.
    if (shown == hint)
        dismiss("done");
}

void Hints::startMission() {
    for (bool& shownOnce : shownInMission)
        shownOnce = false;
    watch.arrowsOnly = false;
    watch.boltsHit = 0;
    // Large enough that hitOnLead cannot pass before the gun mark has been on the lead mark this
    // mission.
    watch.sinceGunOnLead = 1e9f;
    quietSeconds = QUIET_SECONDS;
}

void Hints::endMission(bool won) {
    hide();
    // Read by struggling throughout the next mission.
    watch.lostLastMission = !won;
}

void Hints::hide() {
    dismiss("hidden");
}

void Hints::step(float dt, const HintSituation& now) {
    for (const HintRow& row : hintRows) {
        // Done tests run before watch is refreshed, so they compare this step against the previous
        // one.
        if (row.doneWhen && !doneInRun[row.id] && row.doneWhen(watch, now))
            done(row.id);
    }
    watch.arrowsOnly = enemyOnlyOffScreen(watch, now);
    watch.boltsHit = now.boltsHit;
    // Zero while the gun mark is on the lead mark, otherwise it grows: 0.3 seconds off the mark
    // gives 0.3.
    watch.sinceGunOnLead = now.sight.gunOnLead ? 0 : watch.sinceGunOnLead + dt;

    if (shown != HINT_NONE) {
        shownSeconds += dt;
        // Hints switched off, or a screen change such as cut-scene to flight, takes the hint down
        // as hidden before its time is up.
        if (!now.enabled || hintRows[shown].screen != now.screen)
            dismiss("hidden");
        else if (shownSeconds >= HINT_SECONDS)
            dismiss("time");
        // No new hint in the step that dismissed one; the quiet pause follows first.
        return;
    }
    // The quiet time only counts while no hint is up.
    quietSeconds += dt;
    if (!now.enabled || quietSeconds < QUIET_SECONDS)
        return;
    // The first eligible row in table order wins, so the table sets priority: in flight, steer
    // comes before fire.
    for (const HintRow& row : hintRows) {
        if (doneInRun[row.id] || shownInMission[row.id] || row.screen != now.screen)
            continue;
        if (row.mayShow && !row.mayShow(watch, now))
            continue;
        show(row.id, now);
        return;
    }
}
