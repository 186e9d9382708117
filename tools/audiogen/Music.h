#pragma once
// The game's music, each piece composed as a score.

#include "Score.h"

Score composeIntroduction(); // the captioned pictures of the story's opening, played once
Score composeBriefing();     // main menu and briefings, looped
Score composeBattle1();      // missions 1-3, looped
Score composeBattle2();      // missions 4-6, looped
Score composeBattle3();      // missions 7-8, looped
Score composeCredits();      // the credits roll, played once
Score composeChapter();      // a chapter sting, played once
Score composeTension();      // under briefings with bad news, looped
Score composeDefeat();       // after a lost mission, looped
Score composeVictory();      // after a won mission, looped
