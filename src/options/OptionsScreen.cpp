/*
 * Builds the options overlay from one name element and one value element that the overlay script
 * defines, copied once per row of the settings table, and drives it from the player's commands.
 * Every change goes through the settings functions (stepSetting, restoreDefaultKeys, bindKey),
 * preceded by a settingValues snapshot that settingsChanged compares afterwards to apply, save and
 * trace what differs. Return on a key row sets waitingForKey and the controls' catchNextKey;
 * keyCaught then takes the key, or Back gives up. refresh repaints colours, value captions and the
 * hint after each handled command.
 */
#include "options/OptionsScreen.h"

#include "input/Bindings.h"
#include "input/Controls.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "story/Presentation.h"

#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <algorithm>
#include <initializer_list>

static const char* const OVERLAY_NAME = "Tholm/OptionsOverlay";
static const char* const TITLE_ELEMENT = "Tholm/OptionsTitle";
static const char* const NAME_ELEMENT = "Tholm/OptionName";
static const char* const VALUE_ELEMENT = "Tholm/OptionValue";
static const char* const STATUS_ELEMENT = "Tholm/OptionsStatus";
static const char* const HINT_ELEMENT = "Tholm/OptionsHint";
// The room left above a row that opens a group, in rows.
static const float GROUP_GAP_ROWS = 0.35f;

// The screen's own words; those of the rows and their values are in the settings table.
struct OptionsWords {
    const char* title;
    const char* waiting;      // on a key's row, until the next key
    const char* keysRestored; // after Default keys
    const char* keyInUse;     // key, its action, the row's action, the row's key
    const char* pressKeyFor;  // the row's action, its key
    const char* back;         // wherever the options were opened from
    const char* onReturn[RETURN_KEY_COUNT];
};

// clang-format off
static const OptionsWords WORDS[LANGUAGE_COUNT] = {
    {"Opzioni", "premi un tasto\u2026", "Ogni tasto \u00e8 tornato al predefinito.",
     "%s \u00e8 gi\u00e0 usato per %s: %s resta su %s.", "Premi il tasto per %s \u00b7 Esc: resta %s",
     "Esc: indietro",
     {"Sinistra, Destra: cambia", "Sinistra, Destra o Invio: cambia", "Invio, poi il nuovo tasto",
      "Invio: ogni tasto torna al predefinito"}},
    {"Options", "press a key\u2026", "Every key is back to its default.",
     "%s is in use for %s: %s keeps %s.", "Press the key for %s \u00b7 Esc: keep %s",
     "Esc: back",
     {"Left, Right: change", "Left, Right or Return: change", "Return, then the new key",
      "Return: every key back to its default"}},
};
// clang-format on

// The pattern's blanks (%s) filled with the words in order.
static std::string filled(const char* pattern, std::initializer_list<std::string> words) {
    // Blanks are filled left to right; a %s with no word left is copied as it stands, and surplus
    // words are dropped: filled("%s is in use", {"W"}) gives "W is in use".
    std::string text;
    auto word = words.begin();
    for (const char* at = pattern; *at; ++at) {
        if (at[0] == '%' && at[1] == 's' && word != words.end()) {
            text += *word++;
            ++at;
            continue;
        }
        text += *at;
    }
    return text;
}

static Ogre::OverlayElement* element(const char* name) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

// The row under the first, made like it: the script gives the first row its look.
static Ogre::OverlayElement* rowLike(Ogre::OverlayElement* first, int row, float top) {
    // Named after the first row and the row's index, "Tholm/OptionName/3" for row 3, so every copy
    // has its own name; setTop comes after the copy so the script's top does not overwrite it.
    Ogre::OverlayElement* made = Ogre::OverlayManager::getSingleton().createOverlayElement(
        first->getTypeName(), first->getName() + "/" + std::to_string(row));
    first->copyParametersTo(made);
    made->setTop(top);
    first->getParent()->addChild(made);
    return made;
}

OptionsScreen::OptionsScreen() {
    overlay = findOverlay(OVERLAY_NAME);
    overlay->hide();
    title = element(TITLE_ELEMENT);
    status = element(STATUS_ELEMENT);
    hint = element(HINT_ELEMENT);
    names.push_back(element(NAME_ELEMENT));
    values.push_back(element(VALUE_ELEMENT));
    const float rowHeight = names[0]->getHeight();
    float top = names[0]->getTop();
    for (int row = 1; row < SETTING_ROW_COUNT; ++row) {
        // A row that opens a group sits 1 + GROUP_GAP_ROWS row heights below the one above, others
        // one: with height 0.04 and top 0.2, row 1 lands at 0.24 and row 2, which opens the mouse
        // group, at 0.294.
        top += rowHeight * (settingRows[row].opensGroup ? 1 + GROUP_GAP_ROWS : 1);
        names.push_back(rowLike(names[0], row, top));
        values.push_back(rowLike(values[0], row, top));
    }
    // The unselected colour is the script's own, read before refresh paints any row green.
    normalColour = names[0]->getColour();
    // Names are captioned now, so the rows are not blank before the first show.
    speak(game.english ? LANGUAGE_ENGLISH : LANGUAGE_ITALIAN);
}

OptionsScreen::~OptionsScreen() {
    Ogre::OverlayManager& manager = Ogre::OverlayManager::getSingleton();
    // Row 0 of each column is the script's element and is left to the overlay manager; only the
    // copies made in the constructor are detached and destroyed.
    for (int row = 1; row < SETTING_ROW_COUNT; ++row) {
        for (Ogre::OverlayElement* made : {names[row], values[row]}) {
            made->getParent()->removeChild(made->getName());
            manager.destroyOverlayElement(made);
        }
    }
}

void OptionsScreen::speak(Language spoken) {
    // Only the title and row names are set here; value captions and the hint take the language at
    // the next refresh.
    language = spoken;
    title->setCaption(WORDS[language].title);
    for (int row = 0; row < SETTING_ROW_COUNT; ++row)
        names[row]->setCaption(settingRows[row].caption[language]);
}

void OptionsScreen::show() {
    speak(game.english ? LANGUAGE_ENGLISH : LANGUAGE_ITALIAN);
    // A wait left open at the last hide is dropped and the last visit's status cleared;
    // selectedRow is kept, so the screen reopens on the row last chosen.
    waitingForKey = false;
    status->setCaption("");
    refresh();
    overlay->show();
}

void OptionsScreen::hide() {
    overlay->hide();
}

void OptionsScreen::change(int direction) {
    // The snapshot must come before the step, since settingsChanged compares it with the values
    // after; a step that changes nothing saves and traces nothing.
    const std::vector<std::string> before = settingValues();
    if (stepSetting(settingRows[selectedRow], direction))
        settingsChanged(before);
}

void OptionsScreen::restoreKeys() {
    const std::vector<std::string> before = settingValues();
    restoreDefaultKeys();
    // The status is set after settingsChanged, and it is shown even when every key already was at
    // its default.
    settingsChanged(before);
    status->setCaption(WORDS[language].keysRestored);
}

void OptionsScreen::accept() {
    // What Return does comes from the row's kind: on a switch it is Right, on a key row it starts
    // a wait, on Default keys it restores them; on number, level and window-size rows it does
    // nothing.
    switch (returnKeyOf(settingRows[selectedRow])) {
    case RETURN_CHANGES:
        change(1);
        return;
    case RETURN_CATCHES_KEY:
        waitingForKey = true;
        game.controls->catchNextKey = true;
        status->setCaption("");
        return;
    case RETURN_RESTORES_KEYS:
        restoreKeys();
        return;
    case RETURN_DOES_NOTHING:
    case RETURN_KEY_COUNT:
        return;
    }
}

bool OptionsScreen::command(Action action) {
    if (waitingForKey) {
        // A pad cannot name a key: B gives up waiting, the rest waits on.
        if (action == ACTION_BACK) {
            waitingForKey = false;
            game.controls->catchNextKey = false;
            refresh();
        }
        // Every command is taken while waiting, so none leaves the screen until the wait ends.
        return true;
    }
    switch (action) {
    case ACTION_BACK:
        // Back is the only command that leaves, and it does so without a refresh.
        return false;
    case ACTION_MENU_UP:
        // The selection stops at the first and last rows rather than wrapping; moving clears any
        // message.
        selectedRow = std::max(selectedRow - 1, 0);
        status->setCaption("");
        break;
    case ACTION_MENU_DOWN:
        selectedRow = std::min(selectedRow + 1, SETTING_ROW_COUNT - 1);
        status->setCaption("");
        break;
    case ACTION_MENU_LEFT:
        change(-1);
        break;
    case ACTION_MENU_RIGHT:
        change(1);
        break;
    case ACTION_ACCEPT:
        accept();
        break;
    default:
        // Commands the screen has no use for are swallowed without a redraw.
        return true;
    }
    refresh();
    return true;
}

void OptionsScreen::keyCaught(int key) {
    // A key arriving with no wait open is ignored.
    if (!waitingForKey)
        return;
    waitingForKey = false;
    const Action held = settingRows[selectedRow].held;
    const int current = keyForAction(held);
    // Esc, or the key the action already has, ends the wait with the binding as it was.
    if (key == KC_ESCAPE || key == current) {
        refresh();
        return;
    }
    const std::vector<std::string> before = settingValues();
    // When bindKey refuses, nothing changed, so no save or trace follows; the message names the
    // pressed key, the action flightActionOfKey finds on it, the row's action and the key it
    // keeps.
    if (!bindKey(held, key)) {
        status->setCaption(filled(WORDS[language].keyInUse,
                                  {keyLabel(key, language), actionLabel(flightActionOfKey(key), language),
                                   actionLabel(held, language), keyLabel(current, language)}));
        refresh();
        return;
    }
    settingsChanged(before);
    refresh();
}

std::string OptionsScreen::valueCaption(int row) const {
    // While waiting, only the selected row's value reads as waiting; the others keep their values.
    if (waitingForKey && row == selectedRow)
        return WORDS[language].waiting;
    return settingValueCaption(settingRows[row], language);
}

std::string OptionsScreen::hintCaption() const {
    const OptionsWords& words = WORDS[language];
    const SettingRow& row = settingRows[selectedRow];
    if (waitingForKey)
        return filled(words.pressKeyFor,
                      {actionLabel(row.held, language), keyLabel(keyForAction(row.held), language)});
    // The selected row's Return action joined to the back word: "Left, Right: change · Esc: back"
    // for a volume row in English.
    return std::string(words.onReturn[returnKeyOf(row)]) + " \u00b7 " + words.back;
}

void OptionsScreen::refresh() {
    for (int row = 0; row < SETTING_ROW_COUNT; ++row) {
        // Every row is repainted on each call, so the row selected before returns to normalColour
        // without being tracked.
        const Ogre::ColourValue colour = row == selectedRow ? Ogre::ColourValue::Green : normalColour;
        names[row]->setColour(colour);
        values[row]->setColour(colour);
        values[row]->setCaption(valueCaption(row));
    }
    hint->setCaption(hintCaption());
}
