#pragma once
// Which screen is up. One value answers it for every reader; the game's screen flow is the only
// writer. The pause is kept beside it, because a pause lies over any screen.

enum GameScreen {
    SCREEN_MENU,         // the presentation and its main menu
    SCREEN_INTRODUCTION, // the captioned pictures timed to the introduction's music
    SCREEN_BRIEFING,     // a briefing on the dialog board, a line per click
    SCREEN_LOADING,      // a briefing has ended: the level is built on the next frame
    SCREEN_FLIGHT,       // a mission is flown
    SCREEN_CUTSCENE,     // the camera flight before a wave; the player's hands rest
    SCREEN_DEFEAT,       // the defeat dialog after a lost mission
    SCREEN_CREDITS,      // the credits roll after the last briefing
    SCREEN_OPTIONS,      // the player's settings, opened from the main menu
    SCREEN_DEBRIEF,      // how the mission just ended went, before the story goes on
    SCREEN_COUNT
};

// What the pause menu shows over a paused screen. The screen under it stays the screen, as it
// does under the plain pause, so that what reads the screen sees no change while the menu is up.
enum PauseMenuState {
    PAUSE_MENU_CLOSED,
    PAUSE_MENU_ENTRIES, // Resume, Options, Restart mission, Main menu, Quit
    PAUSE_MENU_OPTIONS, // the options screen, opened from the pause menu
};

// Where the game stands, which the application's screen flow changes and the controls and the
// story read through the reference they were handed.
struct GameFlow {
    GameScreen screen = SCREEN_MENU;
    bool paused = false; // over any screen: nothing of the game advances
    PauseMenuState pauseMenuState = PAUSE_MENU_CLOSED;
    int missionNumber = 0; // the briefing to come, or the mission flown
    bool english = false;  // the story's language, and the screens'
    bool autosave = false;
};

// The screens of a mission: the level exists and owns the frame.
inline bool missionScreen(GameScreen screen) {
    return screen == SCREEN_LOADING || screen == SCREEN_FLIGHT || screen == SCREEN_CUTSCENE;
}

// The screens over the presentation's turning sky.
inline bool presentationScreen(GameScreen screen) {
    return screen == SCREEN_MENU || screen == SCREEN_OPTIONS;
}

// The screens the dialog board shows.
inline bool storyScreen(GameScreen screen) {
    return screen == SCREEN_INTRODUCTION || screen == SCREEN_BRIEFING || screen == SCREEN_DEFEAT ||
           screen == SCREEN_CREDITS;
}
