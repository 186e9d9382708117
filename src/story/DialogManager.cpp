/*
 * Runs the story text: the mission briefings, the introduction scenes, the defeat lines and the
 * credits roll, each loaded from its own XML document in the chosen language. advance is the entry
 * point: it serves defeat lines first, then the introduction at a mission's first line, then the
 * mission's briefing lines. A missing line ends the briefing, and the final briefing leads into
 * the credits. The line, scene and defeat counters, the intro stage and the mode flags are shared
 * across calls, and rewind puts all of them back to the start.
 */
#include "story/DialogManager.h"

#include "audio/SoundFiles.h"
#include "audio/SoundManager.h"
#include "base/Trace.h"

#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreTextAreaOverlayElement.h>
#include <OgreTextureManager.h>

#include <cstdio>

static const char* const NO_CHANGE = "none";
static const char* const ALARM_TEXT = "ALARM ALARM";
static const char* const CREDITS_PANEL = "Tholm/Credits";
static const char* const CREDITS_TEXT = "Tholm/CreditsText";
static const char* const GAME_TITLE = "T.H.O.L.M. Zedodovez";
static const float CREDITS_STOP_TOP = -3.0f;
static const float CREDITS_SCROLL_PER_FRAME_AT_60 = 0.0005f;
static const float REFERENCE_FRAME_RATE = 60.0f;
static const int CREDITS_BLOCK_GAP = 5;
static const int CREDITS_TITLE_GAP = 26;

// A pointer to a member lets a single loop fill each of the four XmlNode members from either
// language's file.
struct StoryDocument {
    XmlNode DialogManager::*member;
    const char* rootName;
    const char* italianFile;
    const char* englishFile;
};

static const StoryDocument storyDocuments[] = {
    {&DialogManager::missionDialogs, "gamedialog", "DialogMission.xml", "EnglishDialogMission.xml"},
    {&DialogManager::presentationScenes, "presentation", "PresentationGame.xml",
     "EnglishPresentationGame.xml"},
    {&DialogManager::defeatDialogs, "gamedialog", "end.xml", "EnglishEnd.xml"},
    {&DialogManager::creditsDocument, "credits", "Credits.xml", "EnglishCredits.xml"},
};

// Looks the element up by name on every call; the credits elements are fetched through this each
// time instead of being kept.
static Ogre::OverlayElement* overlayElement(const char* name) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

DialogManager::DialogManager(const Engine& engine, GameFlow& flow) : engine(engine), flow(flow) {
    mainElement = overlayElement("Tholm/Main");
    actorElement = overlayElement("Tholm/DialogBoardActor");
    boardElement = overlayElement("Tholm/DialogBoard");
    dialogElement = overlayElement("Tholm/Dialod");
    // The roll stays out of sight until the last briefing has ended.
    overlayElement(CREDITS_PANEL)->hide();
    overlayElement(CREDITS_TEXT)->hide();
    // Recorded before any scrolling, so that rewind can put the roll back where it started.
    creditsStartTop = overlayElement(CREDITS_TEXT)->_getTop();
    // Italian is the default. The credits caption is built once, from whichever credits document
    // is loaded at this point.
    loadDocuments(false);
    buildCredits();
}

void DialogManager::loadDocuments(bool english) {
    for (const StoryDocument& document : storyDocuments) {
        const char* file = english ? document.englishFile : document.italianFile;
        // Each call overwrites all four members, so calling again with the other language replaces
        // every document.
        this->*document.member = XmlNode::openRequired(file, document.rootName);
    }
}

void DialogManager::traceLine(const char* document, int index) const {
    TraceLine("dialog")
        .field("document", document)
        .field("missionNumber", flow.missionNumber)
        .field("index", index)
        .field("actor", actor)
        .field("text", text)
        .field("material", material)
        .field("introStage", introStage);
}

// Rejects any path separator and any "..": "theme.ogg" passes, while "music/theme.ogg" and
// "..theme.ogg" fail.
bool isPlainSoundFileName(const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    return name.find("..") == std::string::npos;
}

// The cases are checked in order. A missing attribute changes nothing, "none" stops the music, an
// empty name leaves the current music playing, and an unsafe name is reported and skipped.
void DialogManager::startLineMusic(const char* sound) {
    if (!sound)
        return;
    const std::string music = sound;
    if (music == NO_CHANGE) {
        engine.soundManager->stopMusic();
        return;
    }
    if (music.empty())
        return;
    if (!isPlainSoundFileName(music)) {
        std::fprintf(stderr, "Story line names the sound '%s' outside the sounds folder: not played.\n",
                     music.c_str());
        return;
    }
    engine.soundManager->playChapterMusic(music);
}

void DialogManager::showLine(const XmlNode& line, LineKind kind) {
    actor.clear();
    text.clear();
    if (const char* lineText = line.textAt(0))
        text = lineText;
    if (const char* lineActor = line.attributeValue("actor"))
        actor = lineActor;
    // Scene lines never touch the music, because the introduction steps by the position of the
    // music already playing.
    if (kind != SCENE_LINE)
        startLineMusic(line.attributeValue("sound"));
    // A line without a picture keeps the one shown.
    const char* lineMaterial = line.attributeValue("material");
    // "none" marks a line with no picture; callers change the main element's material only when
    // this differs from it.
    material = lineMaterial ? lineMaterial : NO_CHANGE;

    // The music and material of a line with empty text have already been applied; only the board
    // is hidden.
    if (text.empty()) {
        dialogElement->hide();
        return;
    }
    dialogElement->show();
    boardElement->setCaption(text);
    actorElement->setCaption(actor.empty() ? "" : actor + ":");
    // The alarm sounds only for briefing lines; the same text in a scene or defeat line is silent.
    if (kind == BRIEFING_LINE && text.find(ALARM_TEXT) != std::string::npos)
        engine.soundManager->play("alarm");
}

// Returns DIALOG_NOTHING while the introduction is still pending, so the caller keeps calling. The
// line shown is the index-th "dialog" child of the mission numbered missionNumber.
DialogStep DialogManager::advance(int missionNumber, int index) {
    if (defeatMode)
        return nextDefeatLine();
    if (index == 0 && introPending && !skipIntro) {
        runIntroduction();
        return DIALOG_NOTHING;
    }
    XmlNode line = missionDialogs.childNamed("mission", missionNumber).childNamed("dialog", index);
    if (line.isNull())
        return endBriefing();
    showLine(line, BRIEFING_LINE);
    traceLine("mission", index);
    // Counts the lines shown, so that skipIntroduction can resume at the next one.
    ++lineIndex;
    if (material != NO_CHANGE)
        mainElement->setMaterialName(material);
    return DIALOG_LINE_SHOWN;
}

// After the last briefing, when missionNumber reaches BRIEFING_COUNT, the credits start instead of
// a level. The line count is not reset on that path; rewind resets it.
DialogStep DialogManager::endBriefing() {
    ++flow.missionNumber;
    if (flow.missionNumber == BRIEFING_COUNT) {
        startCredits();
        return DIALOG_CREDITS;
    }
    lineIndex = 0;
    // The level loads its own materials fresh.
    Ogre::MaterialManager::getSingleton().unloadAll();
    Ogre::TextureManager::getSingleton().unloadAll();
    return DIALOG_BRIEFING_ENDED;
}

void DialogManager::startCredits() {
    engine.soundManager->playChapterMusic(CREDITS_MUSIC_FILE);
    mainElement->hide();
    dialogElement->hide();
    overlayElement(CREDITS_PANEL)->show();
    overlayElement(CREDITS_TEXT)->show();
    creditsMode = true;
    TraceLine("credits").field("missionNumber", flow.missionNumber);
}

void DialogManager::runIntroduction() {
    if (introStage == INTRO_FINISHED)
        return;
    stepIntroduction(engine.soundManager->musicPosition());
}

// The first row whose stage is the current one and whose inclusive from–to window holds the
// position advances one stage and shows the next scene. Outside every window nothing changes, so
// polling waits for the music to reach the next window.
void DialogManager::stepIntroduction(unsigned position) {
    for (const IntroStage& row : introStages) {
        if (row.stage != introStage || position < row.from || position > row.to)
            continue;
        introStage = row.next;
        TraceLine("introStage").field("stage", introStage).field("musicPosition", position);
        showScene();
        return;
    }
}

void DialogManager::showScene() {
    XmlNode scene = presentationScenes.childNamed("scene", sceneIndex);
    // Running out of scenes starts the hold that holdIntroduction counts down.
    if (scene.isNull()) {
        // Hold the last picture without stopping the frames: ESC and the skip key still work.
        introHoldLeft = INTRO_HOLD_SECONDS;
        return;
    }
    showLine(scene, SCENE_LINE);
    if (material != NO_CHANGE)
        mainElement->setMaterialName(material);
    traceLine("presentation", sceneIndex);
    ++sceneIndex;
}

// A remaining time of zero or less means no hold is running. When the countdown passes zero, it is
// clamped to 0 and introPending is cleared, so the next advance at index 0 goes straight to the
// briefing.
void DialogManager::holdIntroduction(float dt) {
    if (introHoldLeft <= 0)
        return;
    introHoldLeft -= dt;
    if (introHoldLeft > 0)
        return;
    introHoldLeft = 0;
    introPending = false;
}

DialogStep DialogManager::nextDefeatLine() {
    XmlNode line = defeatDialogs.childNamed("dialog", defeatLineIndex);
    // Once the lines run out, every later call shows nothing and returns DIALOG_NOTHING.
    if (line.isNull())
        return DIALOG_NOTHING;
    showLine(line, DEFEAT_LINE);
    traceLine("defeat", defeatLineIndex);
    ++defeatLineIndex;
    if (material != NO_CHANGE)
        mainElement->setMaterialName(material);
    return DIALOG_LINE_SHOWN;
}

void DialogManager::buildCredits() {
    std::string credits;
    // Reads "lavoro" blocks from 0 up to the first missing one. A block without text adds neither
    // text nor the five-line gap.
    for (int i = 0;; ++i) {
        XmlNode block = creditsDocument.childNamed("lavoro", i);
        if (block.isNull())
            break;
        if (const char* blockText = block.textAt(0))
            credits += std::string(blockText) + std::string(CREDITS_BLOCK_GAP, '\n');
    }
    // The title comes last, 26 lines below the final block.
    credits += std::string(CREDITS_TITLE_GAP, '\n') + GAME_TITLE;
    auto* creditsText = static_cast<Ogre::TextAreaOverlayElement*>(overlayElement(CREDITS_TEXT));
    creditsText->setCaption(credits);
    creditsText->setAlignment(Ogre::TextAreaOverlayElement::Left);
}

// The step is scaled by dt. At 60 frames a second each frame moves 0.0005, which is 0.03 a second,
// so travelling from a top of 1 down to -3 takes about 133 seconds.
void DialogManager::scrollCredits(float dt) {
    Ogre::OverlayElement* creditsText = overlayElement(CREDITS_TEXT);
    const float top = creditsText->_getTop();
    // The check comes before the move, so the last step can carry the roll slightly below -3
    // before it stops.
    if (top > CREDITS_STOP_TOP)
        creditsText->_setTop(top - dt * CREDITS_SCROLL_PER_FRAME_AT_60 * REFERENCE_FRAME_RATE);
}

// Setting skipIntro keeps advance from re-entering the introduction at index 0; the current
// briefing line is then shown at once.
DialogStep DialogManager::skipIntroduction() {
    introPending = false;
    skipIntro = true;
    engine.soundManager->stopMusic();
    return advance(flow.missionNumber, lineIndex);
}

// Restores every counter, flag and overlay state to where a fresh game starts, so the introduction
// plays again and the credits are hidden at their starting height.
void DialogManager::rewind() {
    lineIndex = 0;
    defeatLineIndex = 0;
    sceneIndex = 0;
    introStage = 0;
    introPending = true;
    defeatMode = false;
    creditsMode = false;
    skipIntro = false;
    introHoldLeft = 0;
    mainElement->show();
    overlayElement(CREDITS_PANEL)->hide();
    overlayElement(CREDITS_TEXT)->hide();
    overlayElement(CREDITS_TEXT)->_setTop(creditsStartTop);
}
