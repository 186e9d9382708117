// The sound manager on small generated sounds. Nothing here waits for the device to play: where
// a case needs music to have ended, the mixer is told to stop it, which is what the end of its
// file does; the clock runs only when the test advances it. What needs the device to play in real
// time is in SoundManagerPlaybackEngineTest.
#include "audio/SoundManager.h"
#include "audio/SoundFiles.h"
#include "audio/SoundManagerFixture.h"
#include "support/SoundFixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using SoundManagerTest = SoundManagerFixture;

struct EffectMember {
    const char* name;
    Sound* SoundManager::*member;
};

// Which member each effect name plays.
const EffectMember kEffectMembers[] = {
    {"swoosh", &SoundManager::swooshSound},
    {"alarm", &SoundManager::alarmSound},
    {"missile", &SoundManager::missileSound},
    {"sghignazz", &SoundManager::laughSound},
    {"laser1", &SoundManager::laser1Sound},
    {"laser2", &SoundManager::laser2Sound},
    {"laser3", &SoundManager::laser3Sound},
    {"laserExplosion", &SoundManager::laserExplosionSound},
    {"missileExplosion", &SoundManager::missileExplosionSound},
    {"noMissiles", &SoundManager::noMissilesSound},
    {"esplosione", &SoundManager::explosionSound},
    {"esplosioneBoss", &SoundManager::bossExplosionSound},
    {"hullHit", &SoundManager::hullHitSound},
};

Sound* SoundManager::*memberOf(const std::string& name) {
    for (const EffectMember& effect : kEffectMembers) {
        if (name == effect.name)
            return effect.member;
    }
    return nullptr;
}

TEST_F(SoundManagerTest, PlayStartsTheEffectOfExactlyThatName) {
    start();
    EXPECT_EQ(startupReports, "");
    for (const EffectFile& effect : effectFiles) {
        Sound* SoundManager::*member = memberOf(effect.name);
        ASSERT_NE(member, nullptr) << effect.name << " has no member here";
        Sound* expected = sounds->*member;
        ASSERT_NE(expected, nullptr) << effect.name;
        const std::string reports = standardErrorOf([&] { sounds->play(effect.name); });
        EXPECT_EQ(reports, "") << effect.name;
        EXPECT_EQ(soundOn(sounds->effectChannel), expected) << effect.name;
    }
    // The two that are easiest to mix up.
    sounds->play("esplosioneBoss");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->bossExplosionSound);
    EXPECT_NE(sounds->bossExplosionSound, sounds->explosionSound);
    sounds->play("noMissiles");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->noMissilesSound);
}

TEST_F(SoundManagerTest, AnyOtherNamePlaysNothingAndReportsNothing) {
    start();
    const char* const otherNames[] = {
        "EsplosioneBoss", "esplosioneboss",     "ESPLOSIONEBOSS",   "NoMissiles", "nomissiles",
        "Laser1",         "esplosioneBoss ",    " swoosh",          "",           "laser4",
        "laser",          "esplosioneBoss.wav", "space_whoosh.mp3", "titoli.mp3", "explosion",
    };
    for (const char* name : otherNames) {
        const std::string reports = standardErrorOf([&] { sounds->play(name); });
        EXPECT_EQ(reports, "") << "'" << name << "'";
        EXPECT_TRUE(sounds->effectChannel.isNone()) << "'" << name << "'";
        EXPECT_EQ(Mix_Playing(-1), 0) << "'" << name << "'";
    }
}

TEST_F(SoundManagerTest, LoadsTheEffectsInTableOrderAndReportsEachMissingOne) {
    for (const EffectFile& effect : effectFiles)
        std::remove(soundFile(effect.file).c_str());
    start();
    EXPECT_EQ(countOf(startupReports, SOUND_REPORT_TITLE), EFFECT_COUNT) << startupReports;
    EXPECT_EQ(countOf(startupReports, "File not found."), EFFECT_COUNT) << startupReports;
    size_t previous = 0;
    for (const EffectFile& effect : effectFiles) {
        const size_t at = startupReports.find(effect.file, previous);
        EXPECT_NE(at, std::string::npos) << effect.file << " not reported in order:\n" << startupReports;
        if (at != std::string::npos)
            previous = at;
        EXPECT_EQ(sounds->*memberOf(effect.name), nullptr) << effect.name;
    }
}

// Take one file away and only its member is missing. It is reported at start-up and at its first
// play; every later play of it is silent, the other effects play on, and nothing else is said.
TEST_F(SoundManagerTest, AMissingEffectIsReportedAtStartUpAndAtItsFirstPlayOnly) {
    const int laterPlays = 5;
    for (const EffectFile& missing : effectFiles) {
        SCOPED_TRACE(missing.file);
        const std::string path = soundFile(missing.file);
        std::rename(path.c_str(), (path + ".away").c_str());
        start();
        std::rename((path + ".away").c_str(), path.c_str());

        EXPECT_EQ(countOf(startupReports, SOUND_REPORT_TITLE), 1) << startupReports;
        EXPECT_NE(startupReports.find(missing.file), std::string::npos) << startupReports;
        EXPECT_NE(startupReports.find("File not found."), std::string::npos) << startupReports;
        for (const EffectFile& effect : effectFiles) {
            if (&effect == &missing)
                EXPECT_EQ(sounds->*memberOf(effect.name), nullptr) << effect.name;
            else
                EXPECT_NE(sounds->*memberOf(effect.name), nullptr) << effect.name;
        }

        const std::string first = standardErrorOf([&] { sounds->play(missing.name); });
        EXPECT_EQ(countOf(first, SOUND_REPORT_TITLE), 1) << first;
        EXPECT_NE(first.find("did not load"), std::string::npos) << first;
        const unsigned lastChannel = sounds->effectChannel.serial;
        const std::string later = standardErrorOf([&] {
            for (int play = 0; play < laterPlays; ++play) {
                sounds->play(missing.name);
                for (const EffectFile& other : effectFiles) {
                    if (&other != &missing)
                        sounds->play(other.name);
                }
            }
        });
        EXPECT_EQ(later, "");
        EXPECT_NE(sounds->effectChannel.serial, lastChannel) << "the other effects stopped playing";
        delete sounds;
        sounds = nullptr;
    }
}

TEST_F(SoundManagerTest, NoAudioDeviceIsReportedOnceAndTheEffectsStillLoad) {
    const char* const unusableDriver = "tholm-no-such-driver";
    const std::string previousDriver = SDL_getenv("SDL_AUDIODRIVER");
    SDL_setenv("SDL_AUDIODRIVER", unusableDriver, 1);
    start();
    SDL_setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);

    EXPECT_EQ(countOf(startupReports, SOUND_REPORT_TITLE), 1) << startupReports;
    EXPECT_NE(startupReports.find(unusableDriver), std::string::npos) << startupReports;
    for (const EffectMember& effect : kEffectMembers)
        EXPECT_NE(sounds->*effect.member, nullptr) << effect.name;
    sounds->play("alarm");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->alarmSound);
}

struct ChapterMusic {
    const char* file;
    bool loops;
};

const ChapterMusic kChapterMusic[] = {
    {"titoli.mp3", false}, {"capitolo.mp3", false}, {"briefing3.mp3", true},
    {"battle1.mp3", true}, {"Titoli.mp3", true}, // only the exact names play once
};

TEST_F(SoundManagerTest, OnlyTheCreditsAndChapterTitleMusicPlayOnce) {
    start();
    for (const ChapterMusic& music : kChapterMusic) {
        const std::string reports = standardErrorOf([&] { sounds->playChapterMusic(music.file); });
        EXPECT_EQ(reports, "") << music.file;
        EXPECT_FALSE(sounds->musicReleased);
        Sound* playing = soundOn(sounds->effectChannel);
        ASSERT_NE(playing, nullptr) << music.file;
        EXPECT_EQ(playing, sounds->musicStream) << music.file;
        EXPECT_EQ(sounds->system->isLooping(playing), music.loops) << music.file;
    }
}

TEST_F(SoundManagerTest, NewMusicReplacesTheOldAndStopEndsIt) {
    start();
    sounds->playChapterMusic("briefing3.mp3");
    const SoundChannel replaced = sounds->effectChannel;
    sounds->playChapterMusic("battle1.mp3");
    EXPECT_EQ(soundOn(replaced), nullptr) << "replaced music still plays";
    const SoundChannel replacement = sounds->effectChannel;
    EXPECT_EQ(soundOn(replacement), sounds->musicStream);

    sounds->stopMusic();
    EXPECT_TRUE(sounds->musicReleased);
    EXPECT_EQ(soundOn(replacement), nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundManagerTest, StopMusicTwiceReleasesOnceAndReportsNothing) {
    start();
    EXPECT_EQ(standardErrorOf([&] { sounds->stopMusic(); }), "") << "nothing held yet";
    sounds->playChapterMusic("briefing3.mp3");
    const std::string reports = standardErrorOf([&] {
        sounds->stopMusic();
        sounds->stopMusic();
    });
    EXPECT_EQ(reports, "");
    EXPECT_TRUE(sounds->musicReleased);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // The game goes on with new music after the double stop.
    EXPECT_EQ(standardErrorOf([&] { sounds->playChapterMusic("battle1.mp3"); }), "");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->musicStream);
}

TEST_F(SoundManagerTest, MissingMusicIsReportedAtTheChangeAndTheGameGoesOn) {
    start();
    sounds->playChapterMusic("briefing3.mp3");
    const std::string reports = standardErrorOf([&] { sounds->playChapterMusic("battle9.mp3"); });
    EXPECT_GE(countOf(reports, SOUND_REPORT_TITLE), 1) << reports;
    EXPECT_NE(reports.find("battle9.mp3"), std::string::npos) << reports;
    EXPECT_NE(reports.find("File not found."), std::string::npos) << reports;
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "the previous music was not replaced";

    const std::string later = standardErrorOf([&] {
        sounds->stopMusic();
        sounds->playChapterMusic("briefing3.mp3");
        sounds->play("laser2");
    });
    EXPECT_EQ(later, "");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->laser2Sound);
}

unsigned mixerMilliseconds() {
    return static_cast<unsigned>(std::lround(Mix_GetMusicPosition(nullptr) * 1000.0));
}

// While the introduction music plays, its position is the mixer's, however the clock runs.
TEST_F(SoundManagerTest, MusicPositionIs90000UntilTheIntroductionMusicPlaysThenTheMixers) {
    start();
    EXPECT_EQ(sounds->musicPosition(), 90000u);
    sounds->playChapterMusic("briefing3.mp3"); // the menu music does not time the introduction
    EXPECT_EQ(sounds->musicPosition(), 90000u);
    sounds->stopMusic();

    EXPECT_EQ(standardErrorOf([&] { sounds->playIntroMusic(); }), "");
    // Paused, so the mixer cannot move on between two reads.
    sounds->togglePause();
    const unsigned position = sounds->musicPosition();
    EXPECT_LT(position, static_cast<unsigned>(INTRO_SECONDS * 1000));
    EXPECT_EQ(position, mixerMilliseconds());
    clock.advance(20.0);
    EXPECT_EQ(sounds->musicPosition(), position);
    sounds->togglePause();
    clock.advance(20.0);
    EXPECT_LT(sounds->musicPosition(), static_cast<unsigned>(INTRO_SECONDS * 1000));
}

// Music shorter than the introduction: its end is reported once, and from the last position heard
// the position runs on with the clock, held while the game is paused, so the later pictures still
// come.
TEST_F(SoundManagerTest, IntroductionMusicThatEndsEarlyIsReportedOnceAndItsPositionRunsOnByTheClock) {
    start();
    sounds->playIntroMusic();
    clock.advance(0.1);
    const unsigned heard = sounds->musicPosition(); // a frame while the music plays
    Mix_HaltMusic();

    clock.advance(0.25);
    unsigned atEnd = 0;
    std::string reports = standardErrorOf([&] { atEnd = sounds->musicPosition(); });
    EXPECT_EQ(countOf(reports, SOUND_REPORT_TITLE), 1) << reports;
    EXPECT_EQ(atEnd, heard + 250);

    struct Step {
        double advance; // seconds, before the reading
        bool paused;
        unsigned sinceHeard; // milliseconds the position has run on from `heard`
    };
    const Step steps[] = {
        {0.0, false, 250}, {0.3, false, 550}, {0.0, true, 550},     {5.0, true, 550},
        {0.0, false, 550}, {0.2, false, 750}, {60.0, false, 60750},
    };
    reports = standardErrorOf([&] {
        for (const Step& step : steps) {
            clock.advance(step.advance);
            if (step.paused != sounds->paused)
                sounds->togglePause();
            EXPECT_EQ(sounds->musicPosition(), heard + step.sinceHeard)
                << "after " << step.advance << " s, paused " << sounds->paused;
        }
    });
    EXPECT_EQ(reports, "") << "reported again";

    // A new introduction takes its position from the music again.
    sounds->stopMusic();
    reports = standardErrorOf([&] { sounds->playIntroMusic(); });
    EXPECT_EQ(reports, "");
    sounds->togglePause();
    EXPECT_EQ(sounds->musicPosition(), mixerMilliseconds());
}

TEST_F(SoundManagerTest, OneTogglePausesBothChannelsAndTheNextResumesThem) {
    start();
    sounds->playIntroMusic();
    sounds->play("esplosioneBoss");
    ASSERT_FALSE(paused(sounds->musicChannel));
    ASSERT_FALSE(paused(sounds->effectChannel));

    std::string reports = standardErrorOf([&] { sounds->togglePause(); });
    EXPECT_TRUE(paused(sounds->musicChannel));
    EXPECT_TRUE(paused(sounds->effectChannel));
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(sounds->effectChannel.slot), 1);

    reports += standardErrorOf([&] { sounds->togglePause(); });
    EXPECT_FALSE(paused(sounds->musicChannel));
    EXPECT_FALSE(paused(sounds->effectChannel));
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(reports, "");
}

// The chapter music shares its channel handle with the effects, so after an effect the handle
// no longer names the music: the pause must still silence the music and every effect, and
// resume them all.
TEST_F(SoundManagerTest, PauseSilencesTheChapterMusicAndEveryEffectAfterAnEffectPlayed) {
    start();
    sounds->playChapterMusic("briefing3.mp3");
    sounds->play("esplosione");
    const SoundChannel firstEffect = sounds->effectChannel;
    sounds->play("laser1");
    const SoundChannel lastEffect = sounds->effectChannel;
    ASSERT_NE(firstEffect.slot, lastEffect.slot);

    sounds->togglePause();
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the music plays on through the pause";
    EXPECT_TRUE(paused(firstEffect));
    EXPECT_TRUE(paused(lastEffect));

    sounds->togglePause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(paused(firstEffect));
    EXPECT_FALSE(paused(lastEffect));
}

// The pause resumes exactly what it paused: an effect paused on its own before stays paused.
TEST_F(SoundManagerTest, TwoTogglesLeaveEachChannelAsItWas) {
    start();
    sounds->playIntroMusic();
    sounds->play("esplosione");
    ASSERT_EQ(sounds->system->setPaused(sounds->effectChannel, true), SOUND_OK);

    sounds->togglePause();
    EXPECT_TRUE(paused(sounds->effectChannel));
    EXPECT_TRUE(paused(sounds->musicChannel));
    sounds->togglePause();
    EXPECT_TRUE(paused(sounds->effectChannel));
    EXPECT_FALSE(paused(sounds->musicChannel));
}

// Errors of pausing are ignored: a channel whose sound has ended is passed over in silence.
TEST_F(SoundManagerTest, TogglePauseIgnoresChannelsWhoseSoundEnded) {
    start();
    EXPECT_EQ(standardErrorOf([&] { sounds->togglePause(); }), "") << "no channel yet";
    EXPECT_EQ(standardErrorOf([&] { sounds->togglePause(); }), "");
    sounds->playChapterMusic("capitolo.mp3");
    sounds->play("laser3");
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    ASSERT_EQ(soundOn(sounds->effectChannel), nullptr);
    EXPECT_EQ(standardErrorOf([&] { sounds->togglePause(); }), "");
    EXPECT_EQ(standardErrorOf([&] { sounds->togglePause(); }), "");
}

TEST_F(SoundManagerTest, DestructorReleasesTheEffectsAndTheMusicStream) {
    const int heldBefore = SoundSystem::soundsHeld();
    start();
    sounds->playChapterMusic("briefing3.mp3");
    ASSERT_EQ(SoundSystem::soundsHeld(), heldBefore + EFFECT_COUNT + 1) << "the effects and the music";
    const std::string reports = standardErrorOf([&] {
        delete sounds;
        sounds = nullptr;
    });
    EXPECT_EQ(reports, "");
    EXPECT_EQ(SoundSystem::soundsHeld(), heldBefore);
}

} // namespace
