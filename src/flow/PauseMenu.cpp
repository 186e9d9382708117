/*
 * Builds the pause menu from overlay elements a script defines and keeps its highlight. The script
 * gives one entry row; the constructor clones it once for each further entry, each clone one row
 * height below the last, under the same parent. show chooses the offered entries, captions them in
 * the language of the moment, hides the unused rows and shortens the backdrop to match. move and
 * refresh then keep exactly one row green. The destructor removes only the clones; the script's
 * own row stays with its overlay.
 */
#include "flow/PauseMenu.h"

#include "story/Presentation.h"

#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <algorithm>

static const char* const OVERLAY_NAME = "Tholm/PauseMenuOverlay";
static const char* const BACKDROP_ELEMENT = "Tholm/PauseBackdrop";
static const char* const TITLE_ELEMENT = "Tholm/PauseTitle";
static const char* const ENTRY_ELEMENT = "Tholm/PauseEntry";
static const char* const ITALIAN_TITLE = "Pausa";
static const char* const ENGLISH_TITLE = "Paused";

// clang-format off
static const struct {
    const char* name;
    const char* italian;
    const char* english;
} entryTexts[PAUSE_ENTRY_COUNT] = {
    /* PAUSE_RESUME */    {"resume",   "   Riprendi",               "   Resume"},
    /* PAUSE_OPTIONS */   {"options",  "   Opzioni",                "   Options"},
    /* PAUSE_RESTART */   {"restart",  "   Ricomincia la missione", "   Restart mission"},
    /* PAUSE_MAIN_MENU */ {"mainMenu", "   Menu principale",        "   Main menu"},
    /* PAUSE_QUIT */      {"quit",     "   Esci dal gioco",         "   Quit"},
};
// clang-format on

const char* pauseEntryName(PauseEntry entry) {
    // The table is indexed by the enum, so its rows must keep PauseEntry's order; nothing checks
    // that entry is below PAUSE_ENTRY_COUNT.
    return entryTexts[entry].name;
}

const char* pauseEntryCaption(PauseEntry entry, bool english) {
    return english ? entryTexts[entry].english : entryTexts[entry].italian;
}

// The row under the first, made like it: the script gives the first row its look.
static Ogre::OverlayElement* rowLike(Ogre::OverlayElement* first, int row) {
    Ogre::OverlayElement* made = Ogre::OverlayManager::getSingleton().createOverlayElement(
        first->getTypeName(), first->getName() + "/" + std::to_string(row));
    first->copyParametersTo(made);
    // Row 2 under a first row at top 0.4 with height 0.05 gets top 0.4 + 2 × 0.05 = 0.5.
    made->setTop(first->getTop() + static_cast<Ogre::Real>(row) * first->getHeight());
    first->getParent()->addChild(made);
    return made;
}

PauseMenu::PauseMenu() {
    Ogre::OverlayManager& manager = Ogre::OverlayManager::getSingleton();
    overlay = findOverlay(OVERLAY_NAME);
    overlay->hide();
    backdrop = manager.getOverlayElement(BACKDROP_ELEMENT);
    title = manager.getOverlayElement(TITLE_ELEMENT);
    // Read once, before any show shrinks the backdrop: reading it later would subtract the missing
    // rows again.
    fullHeight = backdrop->getHeight();
    rows.push_back(manager.getOverlayElement(ENTRY_ELEMENT));
    for (int row = 1; row < PAUSE_ENTRY_COUNT; ++row)
        rows.push_back(rowLike(rows[0], row));
    // Taken from the script's row so that refresh can return unselected rows to the scripted
    // colour.
    normalColour = rows[0]->getColour();
}

PauseMenu::~PauseMenu() {
    Ogre::OverlayManager& manager = Ogre::OverlayManager::getSingleton();
    // Row 0 is the script's element, so only the clones, from row 1 on, are destroyed here.
    for (size_t row = 1; row < rows.size(); ++row) {
        rows[row]->getParent()->removeChild(rows[row]->getName());
        manager.destroyOverlayElement(rows[row]);
    }
}

// Captions are set when shown, in the language of the moment.
void PauseMenu::show(bool offerRestart, bool english) {
    offered.clear();
    for (int entry = 0; entry < PAUSE_ENTRY_COUNT; ++entry) {
        if (entry != PAUSE_RESTART || offerRestart)
            offered.push_back(static_cast<PauseEntry>(entry));
    }
    title->setCaption(english ? ENGLISH_TITLE : ITALIAN_TITLE);
    for (size_t row = 0; row < rows.size(); ++row) {
        const bool used = row < offered.size();
        // Offered entries fill rows from the top, so without Restart, Main menu moves up into row
        // 2 and row 4 is emptied and hidden.
        rows[row]->setCaption(used ? pauseEntryCaption(offered[row], english) : "");
        if (used)
            rows[row]->show();
        else
            rows[row]->hide();
    }
    // With all 5 rows and 4 entries offered, missing is 1 and the backdrop loses one row's height.
    const size_t missing = rows.size() - offered.size();
    backdrop->setHeight(fullHeight - static_cast<Ogre::Real>(missing) * rows[0]->getHeight());
    selected = 0;
    refresh();
    overlay->show();
}

// offered, selected and the captions are left as the last show set them.
void PauseMenu::showAgain() {
    overlay->show();
}

void PauseMenu::hide() {
    overlay->hide();
}

void PauseMenu::move(int direction) {
    const int last = static_cast<int>(offered.size()) - 1;
    // Clamped to the offered rows, not all rows: with 4 offered, down from row 3 stays at 3, and
    // up from 0 stays at 0.
    selected = std::min(std::max(selected + direction, 0), last);
    refresh();
}

void PauseMenu::refresh() {
    // Every row is recoloured, hidden ones included, so a row shown later never keeps an old
    // highlight.
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row]->setColour(static_cast<int>(row) == selected ? Ogre::ColourValue::Green : normalColour);
}
