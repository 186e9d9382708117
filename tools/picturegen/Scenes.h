/*
 * Declares the scene painters. Each takes a Canvas by reference and nothing else, so a picture is
 * chosen only by which function is called, and no size, position or variant can be passed in.
 */
#pragma once
// The story's pictures of places and events, and the three fighters.
#include "Canvas.h"

void drawIntroHomeSystem(Canvas& canvas);
void drawIntroStationRing(Canvas& canvas);
void drawIntroRift(Canvas& canvas);
void drawIntroFirstAttack(Canvas& canvas);
void drawIntroWarlord(Canvas& canvas);
void drawIntroEmblem(Canvas& canvas);
void drawIntroHangar(Canvas& canvas);
void drawIntroLaunch(Canvas& canvas);
void drawIntroBattle(Canvas& canvas);
void drawIntroBurningMoon(Canvas& canvas);
void drawIntroHelmet(Canvas& canvas);
void drawIntroFleetSunrise(Canvas& canvas);

void drawHomeWorld(Canvas& canvas);
void drawEnemyFleet(Canvas& canvas);
void drawStarMap(Canvas& canvas);
void drawAlarm(Canvas& canvas);
void drawDefeat(Canvas& canvas);
void drawVictory(Canvas& canvas);
void drawTitleCard(Canvas& canvas);

// Unlike drawShip and drawShipStatus, these three fighter pictures take no kind, placement or
// size, so each always paints the same fixed composition.
void drawRaptorPicture(Canvas& canvas);
void drawDominionPicture(Canvas& canvas);
void drawJemcruiserPicture(Canvas& canvas);
