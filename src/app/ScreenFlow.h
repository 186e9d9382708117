#pragma once
// The one place that changes the screen (and the pause over it). Every move from one screen to
// the next goes through here: the menu's Start and Continue, the introduction and its skip, the
// briefings, a level built, cut-scenes, a mission won or lost. The flags the story and the
// mission read are set with the screen, from one table.
#include "base/Screen.h"
#include "story/DialogManager.h"

void showScreen(GameScreen screen);
// The P key and a lost focus: the game and its sound stop, or go on.
void togglePause();

void startGame();
// The options over the menu, and back: the menu's flags stay as they were.
void openOptions();
void closeOptions();
void continueGame();
void skipIntroduction();
// A click on the board: the briefing's or the defeat dialog's next line.
void nextLine();
// Follows a step of the story with the screen it leads to.
void followStory(DialogStep step);
// A mission ended and its level is gone: the story takes over.
void followMission(bool won);
// A click or Return on the debrief card: the story goes on as the mission's end leads it.
void leaveDebrief();
// Return in the defeat dialog: the lost mission again, from its briefing. The save file keeps
// what the loss wrote.
void retryMission();

// Skips the menu, the introduction and the briefing: mission N starts on the next frame, as if
// briefing N - 1 had just ended, and its end leads into briefing N as usual.
void startMissionDirectly(int missionNumber);

// The menu left alone: mission N is built on the next frame and flown for show. The story stays
// where the menu had it.
void startDemoMission(int missionNumber);
// The demo's level is gone: the menu comes back as it was, with its music.
void returnToMenu();
