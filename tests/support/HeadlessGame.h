#pragma once
// The whole game state as set-up builds it, on the headless engine: sound on SDL's silent
// driver, the story documents, the listeners, the controller and the presentation, but no
// window. The working directory is a private folder holding the staged story files and sounds
// (links) and whatever story files a test writes itself, so no test touches a real save file.
#include "support/HeadlessOgre.h"

#include "platform/EventProcessor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Level;

// One line of the event trace: field name -> value (strings unquoted, numbers as written).
using TraceRecord = std::map<std::string, std::string>;

class HeadlessGame {
public:
    // storyFiles: file name -> content, written into the working folder instead of the staged file.
    explicit HeadlessGame(const std::map<std::string, std::string>& storyFiles = {});
    ~HeadlessGame();

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Input through the event processor's real entry points.
    void key(int keyCode);      // press, click, release
    void click(int buttonMask); // press, release
    void move(int dxPixels, int dyPixels);
    // One frame as the engine's loop runs it: frame started, then frame ended.
    bool frame(float dt = 0.05f);

    void writeFile(const std::string& name, const std::string& content) const;
    std::string folder;

    // The trace is open from construction on, in the working folder.
    std::vector<TraceRecord> traced(const std::string& event) const;
    void clearTrace();

    // Moves the menu highlight to the entry with UP and DOWN, as a player would.
    void selectMenuEntry(int entry);
    // Writes the save file and chooses Continue.
    void continueFrom(const std::string& saveFile);
    // Mission N as THOLM_MISSION starts it: the level is built by the frame this runs, and its
    // first cut-scene begins with the next frame.
    Level* startMission(int missionNumber = 1);
    // The mission being flown, if any.
    Level* level() const;
    // Tears the mission being flown down, as leaving the game would, without a word of story.
    void dropLevel();

    std::unique_ptr<HeadlessOgre> engine;
    EventProcessor events;

private:
    std::string previousDirectory;
    std::string tracePath;
};

// A briefing file of nine missions. Mission N holds the lines "Briefing N line 0" and
// "Briefing N line 1" unless `missions` gives its "dialog" elements.
std::string briefingsXml(const std::map<int, std::string>& missions = {});
