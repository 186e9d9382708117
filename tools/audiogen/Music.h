#pragma once
// The game's music, each piece composed as a score. Which pieces loop is the game's music
// table's to say; the pieces meant to loop are written in whole bars that lead back to the start.

#include "Score.h"

Score composeIntroduction(); // the captioned pictures of the story's opening
Score composeBriefing();     // main menu and briefings
Score composeBattle1();      // missions 1-3
Score composeBattle2();      // missions 4-6
Score composeBattle3();      // missions 7-8
Score composeCredits();      // the credits roll
Score composeChapter();      // a chapter sting
Score composeTension();      // under briefings with bad news
Score composeDefeat();       // after a lost mission
Score composeVictory();      // after a won mission
