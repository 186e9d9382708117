// The debrief after a mission: its figures against a mission whose shots the test counts, the way
// on to the briefing or the defeat dialog, the records per mission and difficulty, and records
// files the game cannot read or write, which never stop it nor cost the player the save.
#include "support/MissionFixtures.h"

#include "app/FlagTrace.h"
#include "base/MissionRecords.h"
#include "base/UserFolders.h"
#include "flow/GameController.h"
#include "options/Settings.h"
#include "platform/InputEvents.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "ships/ShipTypes.h"
#include "world/Level.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const float FRAME = 0.05f;
const int LEFT = MouseEvent::BUTTON0_MASK;
// Off the line the friendly shots fly along, so a shot meets an invader only where the test puts it.
const Ogre::Vector3 FIRST_TARGET(0, 400, -300);
const Ogre::Vector3 SECOND_TARGET(300, 400, -300);
const int SECONDS_TO_RETIRE_SHOTS = 20;

std::string fileContent(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return "(no file)";
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string caption(const char* element) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(element)->getCaption();
}

bool cardShown() {
    return Ogre::OverlayManager::getSingleton().getByName("Tholm/DebriefOverlay")->isVisible();
}

// Every wave gone: the next frame ends the mission.
void clearTheWaves(Level* level) {
    while (level->hasMoreWaves()) {
        level->spawnNextWave();
        level->enemies.clear();
    }
}

void winMission(HeadlessGame& session, int mission) {
    clearTheWaves(session.startMission(mission));
    session.frame(FRAME);
}

void loseMission(HeadlessGame& session, int mission) {
    Level* level = session.startMission(mission);
    level->spawnNextWave();
    level->mainShip->lifeState = SHIP_GONE;
    level->partnerShip->lifeState = SHIP_GONE;
    session.frame(FRAME);
}

class CountedMission {
public:
    CountedMission() : level(quietMission(session, 1)) {}

    void pass() {
        session.engine->updateSceneGraph();
        game.controller->collisionManager.checkCollisions(*level);
    }
    // The shots fly a second: clear of the muzzles, so the ships may fire again.
    void flyASecond() {
        for (ShipCore* ship :
             {static_cast<ShipCore*>(level->mainShip), static_cast<ShipCore*>(level->partnerShip)}) {
            ship->updateLasers(1.0f);
            ship->updateMissiles(1.0f);
        }
    }
    // A burst bolt keeps its place in the queue: no salvo follows until every shot is gone.
    void retireShots() {
        const MainShip* player = level->mainShip;
        for (int second = 0; second < SECONDS_TO_RETIRE_SHOTS; ++second) {
            if (player->activeLasers.empty() && player->activeMissiles.empty())
                return;
            flyASecond();
        }
        ADD_FAILURE() << "the player's shots never retired";
    }

    HeadlessGame session;
    Level* level;
};

TEST(Debrief, ItsFiguresAreWhatTheMissionCounted) {
    CountedMission test;
    Level* level = test.level;
    MainShip* player = level->mainShip;
    // Ten steps of the first cut-scene: half a second flown.
    for (int step = 0; step < 10; ++step)
        test.session.frame(FRAME);
    EnemyShip& first = addEnemy(level, "cylon", FIRST_TARGET, 1);
    EnemyShip& second = addEnemy(level, "cylon", SECOND_TARGET, 2);
    first.energy = 10;  // two of the raptor's bolts
    second.energy = 30; // a missile of the player's, then one of the wingman's

    // Two salvos that miss, then salvos with one bolt on the first invader until it goes.
    int salvos = 0;
    for (int miss = 0; miss < 2; ++miss, ++salvos) {
        player->fireLaser();
        test.retireShots();
    }
    int onTarget = 0;
    while (first.lifeState == SHIP_FLYING && salvos < 10) {
        player->fireLaser();
        ++salvos;
        test.flyASecond();
        player->activeLasers.back().node->setPosition(FIRST_TARGET);
        test.pass();
        ++onTarget;
        test.retireShots();
    }
    ASSERT_NE(first.lifeState, SHIP_FLYING);
    player->fireMissile();
    test.flyASecond();
    player->activeMissiles.back().node->setPosition(SECOND_TARGET);
    test.pass();
    test.retireShots();
    level->partnerShip->fireMissile();
    test.flyASecond();
    level->partnerShip->activeMissiles.back().node->setPosition(SECOND_TARGET);
    test.pass();
    ASSERT_NE(second.lifeState, SHIP_FLYING);
    player->energy = player->type->energy / 4;
    const int hull = player->energy * 100 / player->type->energy;

    const int bolts = salvos * player->arms.muzzleCount;
    EXPECT_EQ(test.session.traced("hit").size(), static_cast<size_t>(onTarget + 2));
    clearTheWaves(level);
    test.session.frame(FRAME);
    ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
    const std::vector<TraceRecord> debriefs = test.session.traced("debrief");
    ASSERT_EQ(debriefs.size(), 1u);
    const TraceRecord& line = debriefs[0];
    EXPECT_EQ(line.at("missionNumber"), "1");
    EXPECT_EQ(line.at("won"), "true");
    EXPECT_EQ(line.at("difficulty"), "veteran");
    EXPECT_EQ(line.at("time"), "0.5");
    EXPECT_EQ(line.at("enemiesByPlayer"), "1");
    EXPECT_EQ(line.at("enemiesByWingman"), "1");
    EXPECT_EQ(line.at("boltsFired"), std::to_string(bolts));
    EXPECT_EQ(line.at("boltsHit"), std::to_string(onTarget));
    EXPECT_EQ(line.at("accuracy"), std::to_string(onTarget * 100 / bolts));
    EXPECT_EQ(line.at("missilesFired"), "1");
    EXPECT_EQ(line.at("missilesHit"), "1");
    EXPECT_EQ(line.at("hull"), std::to_string(hull));
    EXPECT_EQ(line.at("records"),
              "time,enemiesByPlayer,enemiesByWingman,boltsFired,boltsHit,accuracy,missilesHit,hull")
        << "the first win sets every record";
    // The card says the same, this flight's figures beside the records it set.
    EXPECT_EQ(caption("Tholm/DebriefFigures"),
              "Questo volo\n0:00.5\n1\n1\n" + std::to_string(bolts) + "\n" + std::to_string(onTarget) + "\n" +
                  std::to_string(onTarget * 100 / bolts) + "%\n1 su 1\n" + std::to_string(hull) + "%\n");
    EXPECT_EQ(caption("Tholm/DebriefMarks"),
              "\nnuovo!\nnuovo!\nnuovo!\nnuovo!\nnuovo!\nnuovo!\nnuovo!\nnuovo!\n");
    EXPECT_NE(fileContent(test.session.folder + "/" + RECORDS_FILE_NAME)
                  .find("mission1.veteran.hull = " + std::to_string(hull) + "\n"),
              std::string::npos);
}

// The options over the pause hide the card under them, and the card comes back with the menu.
TEST(Debrief, ThePauseMenuOverTheCardAndItsOptionsLeaveItAsItWas) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    winMission(session, 1);
    session.key(KC_ESCAPE);
    ASSERT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES);
    EXPECT_TRUE(cardShown());
    session.key(KC_DOWN); // from Resume to Options
    session.key(KC_RETURN);
    ASSERT_EQ(game.pauseMenuState, PAUSE_MENU_OPTIONS);
    EXPECT_FALSE(cardShown());
    session.key(KC_ESCAPE);
    EXPECT_TRUE(cardShown());
    session.key(KC_ESCAPE);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
    EXPECT_EQ(game.screen, SCREEN_DEBRIEF);
    session.key(KC_RETURN);
    EXPECT_EQ(game.screen, SCREEN_BRIEFING);
    EXPECT_FALSE(cardShown());
}

struct Ending {
    const char* name;
    bool won;
    void (*goOn)(HeadlessGame& session);
    GameScreen next;
    const char* document; // of the first line shown after the card
    const char* save;     // written as the mission ended
};

const Ending endings[] = {
    {"won, a click", true, [](HeadlessGame& s) { s.click(LEFT); }, SCREEN_BRIEFING, "mission", "2\n"},
    {"won, Return", true, [](HeadlessGame& s) { s.key(KC_RETURN); }, SCREEN_BRIEFING, "mission", "2\n"},
    {"lost, a click", false, [](HeadlessGame& s) { s.click(LEFT); }, SCREEN_DEFEAT, "defeat", "1\n"},
    {"lost, Return", false, [](HeadlessGame& s) { s.key(KC_RETURN); }, SCREEN_DEFEAT, "defeat", "1\n"},
};

TEST(Debrief, ComesAfterEveryMissionAndAClickOrReturnGoesOnToWhatCameNextBefore) {
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
        game.autosave = true;
        if (ending.won)
            winMission(session, 2);
        else
            loseMission(session, 2);
        traceFlagsIfChanged();
        EXPECT_EQ(game.screen, SCREEN_DEBRIEF);
        EXPECT_TRUE(cardShown());
        EXPECT_FALSE(game.storyOverlay->isVisible());
        EXPECT_TRUE(session.traced("dialog").empty()) << "the story waits behind the card";
        EXPECT_EQ(fileContent(session.folder + "/svgm.tholm"), ending.save) << "saved as the mission ended";
        ASSERT_EQ(session.traced("debrief").size(), 1u);
        EXPECT_EQ(session.traced("debrief")[0].at("won"), ending.won ? "true" : "false");
        EXPECT_EQ(fileContent(session.folder + "/" + RECORDS_FILE_NAME) != "(no file)", ending.won)
            << "only a win keeps records";
        // Frames go by: the card stays until the player goes on.
        for (int frame = 0; frame < 20; ++frame)
            session.frame(FRAME);
        EXPECT_EQ(game.screen, SCREEN_DEBRIEF);
        // The flags are the next screen's already: going on changes none of them.
        const size_t flagLines = session.traced("flags").size();

        ending.goOn(session);
        EXPECT_EQ(game.screen, ending.next);
        EXPECT_FALSE(cardShown());
        EXPECT_TRUE(game.storyOverlay->isVisible());
        EXPECT_EQ(session.traced("flags").size(), flagLines);
        const std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].at("document"), ending.document);
        if (ending.won) {
            EXPECT_EQ(lines[0].at("text"), "Briefing 2 line 0");
        }
        EXPECT_TRUE(session.traced("retry").empty()) << "Return on the card is no retry";
    }
}

TEST(Debrief, TheCardSpeaksTheStorysLanguage) {
    const struct {
        bool english;
        bool won;
        const char* title;
        const char* difficulty;
        const char* firstCaption;
        const char* footer;
    } cards[] = {
        {false, true, "Missione 3 compiuta", "Difficoltà: Veterano", "Tempo di volo",
         "Clic o Invio per continuare"},
        {false, false, "Missione 3 fallita", "Difficoltà: Veterano", "Tempo di volo",
         "Clic o Invio per continuare"},
        {true, true, "Mission 3 accomplished", "Difficulty: Veteran", "Time flown",
         "Click or Return to go on"},
        {true, false, "Mission 3 failed", "Difficulty: Veteran", "Time flown", "Click or Return to go on"},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(std::string(card.title));
        HeadlessGame session;
        game.english = card.english;
        if (card.won)
            winMission(session, 3);
        else
            loseMission(session, 3);
        ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
        EXPECT_EQ(caption("Tholm/DebriefTitle"), card.title);
        EXPECT_EQ(caption("Tholm/DebriefDifficulty"), card.difficulty);
        EXPECT_EQ(caption("Tholm/DebriefCaptions").substr(0, 1 + std::string(card.firstCaption).size()),
                  std::string("\n") + card.firstCaption);
        EXPECT_EQ(caption("Tholm/DebriefFooter"), card.footer);
        // A loss is measured against nothing: no column of records.
        EXPECT_EQ(caption("Tholm/DebriefBests").empty(), !card.won);
    }
}

TEST(Debrief, RecordsAreKeptForTheDifficultyTheMissionStartedWith) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    winMission(session, 1);
    session.click(LEFT);
    settings.difficulty = DIFFICULTY_RECRUIT;
    Level* level = session.startMission(1);
    // Changed in flight, the level counts from the next mission on.
    settings.difficulty = DIFFICULTY_ACE;
    clearTheWaves(level);
    session.frame(FRAME);
    settings = Settings();

    const std::vector<TraceRecord> debriefs = session.traced("debrief");
    ASSERT_EQ(debriefs.size(), 2u);
    EXPECT_EQ(debriefs[0].at("difficulty"), "veteran");
    EXPECT_EQ(debriefs[1].at("difficulty"), "recruit");
    EXPECT_NE(debriefs[1].at("records"), "") << "the recruit's first win sets its own records";
    const std::string records = fileContent(session.folder + "/" + RECORDS_FILE_NAME);
    EXPECT_NE(records.find("mission1.veteran.time = "), std::string::npos) << records;
    EXPECT_NE(records.find("mission1.recruit.time = "), std::string::npos) << records;
    EXPECT_EQ(records.find("mission1.ace."), std::string::npos) << records;
}

// A records file in a folder of its own beside the save, made as each case wants it.
struct BadRecords {
    const char* name;
    void (*make)(const std::string& folder, const std::string& path);
    const char* said;        // in the one line on standard error; "" for none
    bool recordsKept;        // this win's records are in the file afterwards
    const char* keptAsItWas; // a line of the old file still there; null: the file stays untouched
};

const char* const OLD_RECORDS = "mission1.veteran.time = 1.0\nmission2.veteran.hull = 80\n";

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

const BadRecords badRecords[] = {
    {"missing", [](const std::string&, const std::string&) {}, "", true, ""},
    {"junk",
     [](const std::string&, const std::string& path) {
         writeFile(path,
                   "%%% not a record\nmission1.veteran.boltsFired = lots\nmission2.veteran.hull = 80\n");
     },
     "is not a figure the game can read", true, "%%% not a record\n"},
    {"unreadable: a folder in its place",
     [](const std::string&, const std::string& path) { fs::create_directory(path); }, "cannot be read", false,
     nullptr},
    {"a read-only folder",
     [](const std::string& folder, const std::string& path) {
         writeFile(path, OLD_RECORDS);
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         // The superuser writes in any folder: for the write to fail as it fails for a player,
         // the temporary's name is taken by a folder as well.
         if (access(folder.c_str(), W_OK) == 0)
             fs::create_directory(path + ".new");
     },
     "Cannot write the records file", false, nullptr},
};

TEST(Debrief, ARecordsFileTheGameCannotUseNeitherStopsItNorCostsTheSave) {
    for (const BadRecords& c : badRecords) {
        SCOPED_TRACE(c.name);
        HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
        game.autosave = true;
        const std::string folder = session.folder + "/records";
        const std::string path = folder + "/" + RECORDS_FILE_NAME;
        fs::create_directory(folder);
        userFiles.recordsFile = path;
        c.make(folder, path);
        const std::string before = fileContent(path);

        testing::internal::CaptureStderr();
        winMission(session, 1);
        const std::string said = testing::internal::GetCapturedStderr();
        fs::permissions(folder, fs::perms::owner_all);
        userFiles = UserFiles();

        EXPECT_EQ(game.screen, SCREEN_DEBRIEF);
        EXPECT_EQ(session.traced("debrief").size(), 1u);
        EXPECT_EQ(fileContent(session.folder + "/svgm.tholm"), "1\n");
        if (*c.said) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        const std::string after = fileContent(path);
        if (c.keptAsItWas) {
            EXPECT_NE(after.find(c.keptAsItWas), std::string::npos) << after;
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(after.find("mission1.veteran.boltsFired = 0\n") != std::string::npos, c.recordsKept)
            << after;
        // Records that could not be read show as unknown.
        if (std::string(c.name).find("unreadable") == 0) {
            EXPECT_EQ(caption("Tholm/DebriefBests"),
                      "Record\n\u2013\n\u2013\n\u2013\n\u2013\n\u2013\n\u2013\n\u2013\n\u2013\n");
        }

        session.click(LEFT);
        EXPECT_EQ(game.screen, SCREEN_BRIEFING);
        EXPECT_FALSE(game.controls->quit);
    }
}

} // namespace
