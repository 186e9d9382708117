#pragma once
// The game logic outside the presentation, and the game's answer to the player's commands. Each
// frame it runs the story's timed parts (the introduction, the credits), builds a requested
// level, and flies the mission: waves and cut-scenes, the end of the mission with the save file,
// collisions, flight, fire, the HUD gauges, the enemies, the wingman. Commands and steering from
// the controls mean what the screen that is up makes of them. It runs the menu's demo too.
#include "flow/Debrief.h"
#include "flow/Demo.h"
#include "flow/Hints.h"
#include "flow/PauseMenu.h"
#include "input/Controls.h"
#include "world/CollisionManager.h"
#include "world/MissionRules.h"

class Level;

class GameController : public ActionHandler {
public:
    ~GameController() override;

    void update(float dt);
    // The game ends: the music stops, the mission or the menu's scene goes, the scene is cleared.
    void leaveGame();

    void command(Action action) override;
    void steer(float relX, float relY) override;
    bool steeringActive() const override;
    void focusLost() override;
    void keyCaught(int key) override;

    WingmanCycle wingmanCycle;
    CollisionManager collisionManager;
    Level* level = nullptr; // the mission being flown, if any
    Demo demo;
    Hints hints;
    Debrief debrief;

private:
    void buildLevel();
    void flyMission(float dt);
    void runCutScene(float dt);
    void endMission(bool won);
    void endDemo();
    void wake();
    void menuCommand(Action action);
    HintSituation hintSituation() const;
    bool pauseMenuOffered() const;
    void pauseMenuCommand(Action action);
    void choosePauseEntry(PauseEntry entry);
    void tearDownLevel();
};
