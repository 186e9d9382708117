#pragma once
// The card after every mission the player flies, won or lost, before the story goes on: the time
// flown, the invaders destroyed by the player and by the wingman, the bolts fired and those that
// hit, the missiles that hit and the hull left; after a win, beside each, the best for that
// mission and difficulty, kept in the records file, with the ones this flight beat marked. In the
// story's language. A demo's mission has none.
#include "base/MissionRecords.h"
#include "ships/Difficulty.h"

#include <string>

namespace Ogre {
class Overlay;
class OverlayElement;
} // namespace Ogre

struct MissionResult {
    int missionNumber = 0;
    bool won = false;
    Difficulty difficulty = DEFAULT_DIFFICULTY; // the level in force when the mission started
    MissionStats stats;
};

// The card's text: a heading, then four columns of lines (what each figure is, this flight's,
// the best, and the marks of the records beaten), then how to go on.
struct DebriefText {
    std::string title;
    std::string difficulty;
    std::string captions;
    std::string figures;
    std::string bests;
    std::string marks;
    std::string footer;
};

// records: null for a lost mission, which is measured against nothing.
DebriefText debriefText(const MissionResult& result, const MissionRecords* records, bool english);

class Debrief {
public:
    Debrief();
    Debrief(const Debrief&) = delete;
    Debrief& operator=(const Debrief&) = delete;

    // A mission's end: a win's records are kept in the file at recordsFile; the `debrief` trace
    // line; the card's text. The screen flow then shows it.
    void open(const MissionResult& mission, bool english, const std::string& recordsFile);
    // Up on the debrief screen only.
    void show(bool shown);

    MissionResult result;
    MissionRecords records; // a won mission's, once counted

private:
    Ogre::Overlay* overlay = nullptr;
    Ogre::OverlayElement* title = nullptr;
    Ogre::OverlayElement* difficulty = nullptr;
    Ogre::OverlayElement* captions = nullptr;
    Ogre::OverlayElement* figures = nullptr;
    Ogre::OverlayElement* bests = nullptr;
    Ogre::OverlayElement* marks = nullptr;
    Ogre::OverlayElement* footer = nullptr;
};
