// A sound file missing from the game's sounds folder, in a mission on the headless game: the
// player hears nothing for it and is told once, not at every salvo, and the battle goes on.
#include "audio/SoundManager.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/MainShip.h"
#include "ships/ShipTypes.h"
#include "support/MissionFixtures.h"
#include "support/SoundFixtures.h"
#include "world/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const kMissingEffect = "laser1"; // what the first mission's fighter fires
const float kFrameSeconds = 0.05f;
const int kBattleFrames = 200;
const int kEnoughSalvos = 5;

TEST(MissingSound, AMissingLaserSoundIsReportedAtStartUpAndAtTheFirstSalvoOnly) {
    HeadlessGame session;
    const char* file = effectFileOf(kMissingEffect);
    ASSERT_NE(file, nullptr);
    // The game as it starts with the file gone.
    linkStagedSoundsWithout(session.folder, file);
    const std::string startup = standardErrorOf([] {
        delete game.soundManager;
        game.soundManager = new SoundManager();
    });
    EXPECT_EQ(countOf(startup, SOUND_REPORT_TITLE), 1) << startup;
    EXPECT_NE(startup.find(file), std::string::npos) << startup;

    Level* level = quietMission(session, 1);
    ASSERT_STREQ(level->mainShip->type->laserSound, kMissingEffect);
    level->spawnNextWave();
    session.events.keyDown(KC_SPACE);
    const std::string battle = standardErrorOf([&] {
        for (int frame = 0; frame < kBattleFrames; ++frame)
            session.frame(kFrameSeconds);
    });

    const std::vector<std::string> effects = effectsPlayed(session);
    const long salvos = std::count(effects.begin(), effects.end(), kMissingEffect);
    EXPECT_GE(salvos, kEnoughSalvos) << "the battle did not go on";
    EXPECT_EQ(countOf(battle, SOUND_REPORT_TITLE), 1) << salvos << " salvos:\n" << battle;
    EXPECT_NE(battle.find("did not load"), std::string::npos) << battle;
}

} // namespace
