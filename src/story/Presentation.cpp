/*
 * Runs the title screen. The constructor finds the menu overlay and its elements, sets their
 * captions, keeps the Start item's colour as the unselected colour, then calls enter. enter starts
 * the menu music, shows the sky box and hangs the engine camera on a fresh node that update turns
 * a little every frame. leave hides the menu, destroys that node and clears the scene. menuAction
 * moves the green highlight between the five entries, flips Autosave and Language in flow, and
 * reports Start, Continue or Options to the caller.
 */
#include "story/Presentation.h"

#include "audio/SoundFiles.h"
#include "audio/SoundManager.h"
#include "base/Trace.h"
#include "story/DialogManager.h"

#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

static const float SKY_BOX_DISTANCE = 70;
// update multiplies these rates by the frame time: after ten seconds the camera has yawed 15
// degrees and pitched -12 degrees.
static const float YAW_DEGREES_PER_SECOND = 1.5f;
static const float PITCH_DEGREES_PER_SECOND = -1.2f;

// A pointer to a member field lets the constructor fill each element field and set its caption in
// one loop over menuCaptions.
struct MenuCaption {
    Ogre::OverlayElement* Presentation::*member;
    const char* elementName;
    const char* caption;
};

static const MenuCaption menuCaptions[] = {
    {&Presentation::titleElement, "Tholm/MainTitle", MENU_TITLE_CAPTION},
    {&Presentation::startItem, "Tholm/Start", "   Start"},
    {&Presentation::continueItem, "Tholm/Continue", "   Continue"},
    {&Presentation::autosaveItem, "Tholm/AutoSave", "   Autosave Yes"},
    {&Presentation::languageItem, "Tholm/Language", "   Language ITA"},
    {&Presentation::optionsItem, "Tholm/Options", "   Options"},
};

// Throws an Ogre exception with ERR_ITEM_NOT_FOUND when the overlay manager has no overlay by that
// name.
Ogre::Overlay* findOverlay(const char* name) {
    Ogre::Overlay* overlay = Ogre::OverlayManager::getSingleton().getByName(name);
    if (!overlay)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, std::string("Overlay '") + name + "' not found.",
                    "findOverlay");
    return overlay;
}

Presentation::Presentation(const Engine& engine, GameFlow& flow, DialogManager& dialogs)
    : engine(engine), flow(flow), dialogs(dialogs) {
    normalColour = Ogre::ColourValue(1, 1, 1, 1);
    selectedItem = MENU_START;
    menuOverlay = findOverlay("Tholm/StartOverlay");
    menuOverlay->show();
    for (const MenuCaption& entry : menuCaptions) {
        this->*entry.member = Ogre::OverlayManager::getSingleton().getOverlayElement(entry.elementName);
        (this->*entry.member)->setCaption(entry.caption);
    }
    // Read after the captions are set: the colour the overlay script gave the Start item becomes
    // the colour refreshMenu gives every unselected item.
    normalColour = startItem->getColour();
    enter();
}

void Presentation::enter() {
    engine.soundManager->playChapterMusic(MENU_MUSIC_FILE);
    engine.storyOverlay->hide();
    engine.missionOverlay->hide();
    menuOverlay->show();
    engine.sceneManager->setSkyBox(true, MENU_SKY_BOX_MATERIAL, SKY_BOX_DISTANCE, true,
                                   Ogre::Quaternion::IDENTITY,
                                   Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    // The node sits at the origin; leave removes it by this same name and sets cameraNode back to
    // null.
    cameraNode = engine.sceneManager->getRootSceneNode()->createChildSceneNode(
        "PresentationCameraNode", Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    // A mission may leave the player's camera on a ship's node, and the view on another camera.
    if (engine.camera->isAttached())
        engine.camera->detachFromParent();
    cameraNode->attachObject(engine.camera);
    // The viewport may be null, and it is switched only when it shows another camera.
    if (engine.viewport && engine.viewport->getCamera() != engine.camera)
        engine.viewport->setCamera(engine.camera);
    refreshMenu();
}

void Presentation::update(float dt) {
    // Both turns are in the node's own frame, so the rotation builds up from frame to frame.
    cameraNode->yaw(Ogre::Degree(YAW_DEGREES_PER_SECOND * dt), Ogre::Node::TS_LOCAL);
    cameraNode->pitch(Ogre::Degree(PITCH_DEGREES_PER_SECOND * dt), Ogre::Node::TS_LOCAL);
}

void Presentation::refreshMenu() {
    // The array follows MenuEntry's order from MENU_START, so an entry's slot is selectedItem -
    // MENU_START: Language (4) is items[3].
    Ogre::OverlayElement* items[] = {startItem, continueItem, autosaveItem, languageItem, optionsItem};
    for (Ogre::OverlayElement* item : items)
        item->setColour(normalColour);
    // Every item is reset first so only one stays green; a selectedItem outside 1 to 5 leaves none
    // highlighted.
    if (selectedItem >= MENU_START && selectedItem <= MENU_ENTRY_COUNT)
        items[selectedItem - MENU_START]->setColour(Ogre::ColourValue::Green);
    TraceLine("menu").field("selectedItem", selectedItem);
}

MenuChoice Presentation::menuAction(MenuAction action) {
    switch (action) {
    // Previous and Next stop at the first and last entry instead of wrapping, and repaint only
    // when the selection moved.
    case MENU_PREVIOUS:
        if (selectedItem > MENU_START) {
            --selectedItem;
            refreshMenu();
        }
        return MENU_CHOICE_NONE;
    case MENU_NEXT:
        if (selectedItem < MENU_ENTRY_COUNT) {
            ++selectedItem;
            refreshMenu();
        }
        return MENU_CHOICE_NONE;
    case MENU_CHANGE_OPTION:
        if (selectedItem == MENU_AUTOSAVE)
            toggleAutosave();
        else if (selectedItem == MENU_LANGUAGE)
            toggleLanguage();
        return MENU_CHOICE_NONE;
    // Autosave and Language give no choice here; they change with MENU_CHANGE_OPTION.
    case MENU_CHOOSE:
        if (selectedItem == MENU_START)
            return MENU_CHOICE_START;
        if (selectedItem == MENU_CONTINUE)
            return MENU_CHOICE_CONTINUE;
        if (selectedItem == MENU_OPTIONS)
            return MENU_CHOICE_OPTIONS;
        return MENU_CHOICE_NONE;
    }
    return MENU_CHOICE_NONE;
}

void Presentation::toggleAutosave() {
    flow.autosave = !flow.autosave;
    autosaveItem->setCaption(flow.autosave ? "   Autosave Yes" : "   Autosave No");
}

void Presentation::toggleLanguage() {
    flow.english = !flow.english;
    languageItem->setCaption(flow.english ? "   Language ENG" : "   Language ITA");
    // The documents are read after flow.english flips, so they come in the new language, and the
    // credits are rebuilt from the new credits document.
    dialogs.loadDocuments(flow.english);
    dialogs.buildCredits();
}

void Presentation::leave() {
    menuOverlay->hide();
    // The engine camera is taken off the node before the node is destroyed.
    cameraNode->detachAllObjects();
    engine.sceneManager->getRootSceneNode()->removeAndDestroyChild(cameraNode->getName());
    cameraNode = nullptr;
    engine.sceneManager->clearScene();
}
