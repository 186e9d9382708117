#pragma once
// Tells the story between the missions on the dialog board: the timed introduction, a briefing
// before every mission (a line per click), the defeat dialog and the credits roll.
#include "base/Engine.h"
#include "base/Screen.h"
#include "story/IntroTimeline.h"
#include "story/XmlNode.h"

#include <string>

namespace Ogre {
class OverlayElement;
}

// The mission dialogs hold a briefing before each mission and one after the last.
const int FIRST_BRIEFING = 0;
const int BRIEFING_COUNT = 9;

// What a step of the story did, for the game to follow with the screen.
enum DialogStep {
    DIALOG_NOTHING,        // nothing new: the introduction runs on, or the last line stays
    DIALOG_LINE_SHOWN,     // a line of a briefing or of the defeat dialog is on the board
    DIALOG_BRIEFING_ENDED, // the mission after it is to be flown: missionNumber is its number
    DIALOG_CREDITS,        // the last briefing has ended: the credits roll
};

class DialogManager {
public:
    // Both are the application's and outlive the story; the end of a briefing moves flow's
    // mission number on.
    DialogManager(const Engine& engine, GameFlow& flow);

    DialogStep advance(int missionNumber, int index);
    void runIntroduction();
    // One step of the introduction at this music position, in milliseconds.
    void stepIntroduction(unsigned position);
    void showScene();
    DialogStep nextDefeatLine();
    void scrollCredits(float dt);
    void buildCredits();
    // The skip key during the introduction: the first briefing begins at once.
    DialogStep skipIntroduction();

    // Replaces the four story documents with those of the chosen language.
    void loadDocuments(bool english);
    // Counts down the hold on the introduction's last picture; frames go on meanwhile.
    void holdIntroduction(float dt);
    // The story back where the game began it, in the language chosen: the introduction is to
    // come, and the credits are rolled up out of sight.
    void rewind();

    const Engine& engine;
    GameFlow& flow;
    std::string material;
    std::string actor;
    std::string text;
    int lineIndex = 0;
    int defeatLineIndex = 0;
    int sceneIndex = 0;
    int introStage = 0;
    XmlNode missionDialogs;
    XmlNode presentationScenes;
    XmlNode defeatDialogs;
    XmlNode creditsDocument;
    Ogre::OverlayElement* mainElement = nullptr;
    Ogre::OverlayElement* actorElement = nullptr;
    Ogre::OverlayElement* boardElement = nullptr;
    Ogre::OverlayElement* dialogElement = nullptr;
    bool introPending = true;
    bool defeatMode = false;
    bool creditsMode = false;
    bool skipIntro = false;
    float introHoldLeft = 0; // seconds the last introduction picture still stays
    // Where the credits roll starts, as the script places it.
    float creditsStartTop = 0;

private:
    enum LineKind { BRIEFING_LINE, DEFEAT_LINE, SCENE_LINE };
    void showLine(const XmlNode& line, LineKind kind);
    void startLineMusic(const char* sound);
    DialogStep endBriefing();
    void startCredits();
    void traceLine(const char* document, int index) const;
};

// A story line may only name a file inside the sounds folder.
bool isPlainSoundFileName(const std::string& name);
