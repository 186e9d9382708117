#include "app/GameApplication.h"

GameApplication game;

GameApplication::~GameApplication() {}

bool GameApplication::setup() { return false; }

void GameApplication::run() {}
