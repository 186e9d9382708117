/*
 * Runs the game's own set-up on the headless engine inside a fresh temporary folder. The
 * constructor makes the folder, links the staged sounds and story XML files into it, and writes
 * test-given story files in place of those links. It then moves the working directory there and
 * creates the engine, the game objects and the event trace. Input helpers push key, button and
 * motion events through the event processor, and frame runs one started/ended pair on the game's
 * rendering listener. The destructor tears this down and removes the folder.
 */
#include "support/HeadlessGame.h"

#include "app/GameObjects.h"
#include "base/SaveFile.h"
#include "base/Trace.h"
#include "flow/GameController.h"
#include "flow/Rendering.h"
#include "flow/ScreenFlow.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "session/AppState.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <OgreFrameListener.h>
#include <SDL.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

// mkdtemp fills in the X's in place and creates the directory, so each game gets its own folder.
static std::string makeFolder() {
    char pattern[] = "/tmp/tholm_game_XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a test folder");
    return pattern;
}

// Links the sounds folder whole and each name ending in ".xml" one by one; a failed link of an XML
// file is not reported.
static void linkStagedStory(const std::string& folder) {
    const std::string gameDir = THOLM_GAME_DIR;
    if (symlink((gameDir + "/sounds").c_str(), (folder + "/sounds").c_str()) != 0)
        throw std::runtime_error("cannot link the sounds");
    DIR* directory = opendir(gameDir.c_str());
    if (!directory)
        throw std::runtime_error("no staged game folder at " + gameDir);
    while (dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
            symlink((gameDir + "/" + name).c_str(), (folder + "/" + name).c_str());
    }
    closedir(directory);
}

void HeadlessGame::writeFile(const std::string& name, const std::string& content) const {
    const std::string path = folder + "/" + name;
    // Removing a staged link first means the content goes to a new file in the test folder, not
    // through the link into the staged game file.
    unlink(path.c_str());
    std::ofstream(path, std::ios::binary) << content;
}

// These globals outlive one HeadlessGame, so the next test starts from the same values.
static void resetGameState() {
    game.english = game.autosave = false;
    game.missionNumber = 0;
}

HeadlessGame::HeadlessGame(const std::map<std::string, std::string>& storyFiles) {
    // SDL's dummy audio driver plays sound silently, with no device needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A sound error must never wait for a click on a box nobody sees.
    messageBoxesToStandardErrorOnly = true;
    folder = makeFolder();
    linkStagedStory(folder);
    for (const auto& file : storyFiles)
        writeFile(file.first, file.second);
    char current[4096];
    previousDirectory = getcwd(current, sizeof current) ? current : ".";
    // From here on, relative paths such as the save file and the story files resolve inside the
    // test folder.
    if (chdir(folder.c_str()) != 0)
        throw std::runtime_error("cannot enter " + folder);

    // The engine sets game.root and game.sceneManager, so it must exist before the game objects
    // are created.
    engine.reset(new HeadlessOgre());
    createGameObjects(&events, nullptr);
    events.startProcessingEvents(true);
    tracePath = folder + "/trace.jsonl";
    clearTrace();
}

// Runs in reverse of construction: trace and game objects go while the engine still exists, and
// the engine goes last. If the previous directory cannot be re-entered, the folder is left on
// disk.
HeadlessGame::~HeadlessGame() {
    closeTrace();
    destroyGameObjects();
    SDL_Quit();
    resetGameState();
    messageBoxesToStandardErrorOnly = false;
    engine.reset();
    if (chdir(previousDirectory.c_str()) != 0)
        return;
    // The path comes from mkdtemp's fixed pattern, so the single quotes always enclose it whole.
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Press and release arrive in one call, with no frame between them.
void HeadlessGame::key(int keyCode) {
    events.keyDown(keyCode);
    events.keyUp(keyCode);
}

void HeadlessGame::click(int buttonMask) {
    events.buttonDown(buttonMask);
    events.buttonUp(buttonMask);
}

void HeadlessGame::move(int dxPixels, int dyPixels) {
    events.motion(dxPixels, dyPixels);
}

// Returns whatever the game's frameEnded returns for this frame.
bool HeadlessGame::frame(float dt) {
    Ogre::FrameEvent event;
    event.timeSinceLastFrame = dt;
    event.timeSinceLastEvent = dt;
    game.rendering->frameStarted(event);
    return game.rendering->frameEnded(event);
}

// Each loop stops after MENU_ENTRY_COUNT presses, even if the highlight does not move; with entry
// 3 highlighted and entry 1 wanted, UP is pressed twice.
void HeadlessGame::selectMenuEntry(int entry) {
    for (int step = 0; step < MENU_ENTRY_COUNT && game.presentation->selectedItem > entry; ++step)
        key(KC_UP);
    for (int step = 0; step < MENU_ENTRY_COUNT && game.presentation->selectedItem < entry; ++step)
        key(KC_DOWN);
}

void HeadlessGame::continueFrom(const std::string& saveFile) {
    writeFile(SAVE_FILE_NAME, saveFile);
    selectMenuEntry(MENU_CONTINUE);
    key(KC_RETURN);
}

// startMissionDirectly prepares the mission, and the frame that follows builds the level.
Level* HeadlessGame::startMission(int missionNumber) {
    startMissionDirectly(missionNumber);
    frame();
    return level();
}

// Null when there is no controller or it holds no level.
Level* HeadlessGame::level() const {
    return game.controller ? game.controller->level : nullptr;
}

// Needs a controller; a null level is deleted harmlessly.
void HeadlessGame::dropLevel() {
    delete game.controller->level;
    game.controller->level = nullptr;
}

// Reopens the trace file at tracePath; a failure throws.
void HeadlessGame::clearTrace() {
    if (!openTrace(tracePath))
        throw std::runtime_error("cannot open the trace " + tracePath);
}

// Reads a JSON string starting at its opening quote; leaves `at` past the closing one.
static std::string readJsonString(const std::string& line, size_t& at) {
    std::string value;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] != '\\') {
            value += line[at];
            continue;
        }
        const char escaped = line[++at];
        switch (escaped) {
        case 'n':
            value += '\n';
            break;
        case 'r':
            value += '\r';
            break;
        case 't':
            value += '\t';
            break;
        case 'u':
            value += static_cast<char>(std::stoi(line.substr(at + 1, 4), nullptr, 16));
            at += 4;
            break;
        default:
            value += escaped;
        }
    }
    // Steps past the closing quote.
    ++at;
    return value;
}

// Reads one flat JSON object: strings are decoded, and other values are kept as raw text up to the
// next comma or brace, so {"event":"key","code":13} gives event=key and code=13. No spaces are
// allowed around colons or commas.
static TraceRecord parseTraceLine(const std::string& line) {
    TraceRecord record;
    // With no '{' on the line, npos + 1 wraps to 0 and reading starts at the beginning.
    size_t at = line.find('{') + 1;
    while (at < line.size() && line[at] == '"') {
        const std::string name = readJsonString(line, at);
        ++at; // the colon
        if (line[at] == '"') {
            record[name] = readJsonString(line, at);
        } else {
            const size_t end = line.find_first_of(",}", at);
            record[name] = line.substr(at, end - at);
            at = end;
        }
        if (line[at] == ',')
            ++at;
    }
    return record;
}

// Rereads the whole trace file on each call; lines without an "event" field match only an empty
// event name.
std::vector<TraceRecord> HeadlessGame::traced(const std::string& event) const {
    std::vector<TraceRecord> records;
    std::ifstream in(tracePath);
    std::string line;
    while (std::getline(in, line)) {
        TraceRecord record = parseTraceLine(line);
        if (record["event"] == event)
            records.push_back(record);
    }
    return records;
}

std::string briefingsXml(const std::map<int, std::string>& missions) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamedialog>\n";
    for (int mission = 0; mission < BRIEFING_COUNT; ++mission) {
        xml << "<mission>\n";
        auto special = missions.find(mission);
        if (special != missions.end()) {
            xml << special->second << "\n";
        } else {
            for (int line = 0; line < 2; ++line)
                xml << "<dialog material=\"none\">Briefing " << mission << " line " << line << "</dialog>\n";
        }
        xml << "</mission>\n";
    }
    xml << "</gamedialog>\n";
    return xml.str();
}
