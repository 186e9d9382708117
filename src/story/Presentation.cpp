#include "story/Presentation.h"

#include "app/GameApplication.h"
#include "app/Trace.h"
#include "audio/SoundManager.h"

#include <OgreException.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

static const char* const MENU_MUSIC = "briefing3.mp3";
static const char* const SKY_BOX_MATERIAL = "THOLM/ely7";
static const float SKY_BOX_DISTANCE = 70;
static const float YAW_DEGREES_PER_SECOND = 1.5f;
static const float PITCH_DEGREES_PER_SECOND = -1.2f;

struct MenuEntry {
    Ogre::OverlayElement* Presentation::*member;
    const char* elementName;
    const char* caption;
};

static const MenuEntry menuEntries[] = {
    {&Presentation::titleElement, "Tholm/MainTitle", "    T.H.O.L.M.\n\n Zedodovez"},
    {&Presentation::startItem, "Tholm/Start", "   Start"},
    {&Presentation::continueItem, "Tholm/Continue", "   Continue"},
    {&Presentation::autosaveItem, "Tholm/AutoSave", "   Autosave Yes"},
    {&Presentation::languageItem, "Tholm/Language", "   Language ITA"},
};

Ogre::Overlay* findOverlay(const char* name) {
    Ogre::Overlay* overlay = Ogre::OverlayManager::getSingleton().getByName(name);
    if (!overlay)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, std::string("Overlay '") + name + "' not found.",
                    "findOverlay");
    return overlay;
}

static void hideGameOverlays() {
    game.storyOverlay = findOverlay("Tholm/TholmOverlay");
    game.storyOverlay->hide();
    game.missionOverlay = findOverlay("Tholm/TholmMission");
    game.missionOverlay->hide();
}

Presentation::Presentation() {
    normalColour = Ogre::ColourValue(1, 1, 1, 1);
    selectedItem = 1;
    game.soundManager->playChapterMusic(MENU_MUSIC);
    hideGameOverlays();
    menuOverlay = findOverlay("Tholm/StartOverlay");
    menuOverlay->show();
    for (const MenuEntry& entry : menuEntries) {
        this->*entry.member = Ogre::OverlayManager::getSingleton().getOverlayElement(entry.elementName);
        (this->*entry.member)->setCaption(entry.caption);
    }
    hideGameOverlays();

    game.sceneManager->setSkyBox(true, SKY_BOX_MATERIAL, SKY_BOX_DISTANCE, true, Ogre::Quaternion::IDENTITY,
                                 Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    cameraNode = game.sceneManager->getRootSceneNode()->createChildSceneNode(
        "PresentationCameraNode", Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    cameraNode->attachObject(game.camera);
    normalColour = startItem->getColour();
    refreshMenu();
}

void Presentation::update(float dt) {
    cameraNode->yaw(Ogre::Degree(YAW_DEGREES_PER_SECOND * dt), Ogre::Node::TS_LOCAL);
    cameraNode->pitch(Ogre::Degree(PITCH_DEGREES_PER_SECOND * dt), Ogre::Node::TS_LOCAL);
}

void Presentation::refreshMenu() {
    Ogre::OverlayElement* items[] = {startItem, continueItem, autosaveItem, languageItem};
    for (Ogre::OverlayElement* item : items)
        item->setColour(normalColour);
    const int count = sizeof items / sizeof items[0];
    if (selectedItem >= 1 && selectedItem <= count)
        items[selectedItem - 1]->setColour(Ogre::ColourValue::Green);
    TraceLine("menu").field("selectedItem", selectedItem);
}
