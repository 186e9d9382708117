#pragma once
// The game's sound effects, each synthesized from scratch.

#include "Dsp.h"

Sound makeSpaceWhoosh();
Sound makeAlarm();
Sound makeMissileLaunch();
Sound makeSneer();
Sound makeLaserLight();
Sound makeLaserTwin();
Sound makeLaserHeavy();
Sound makeLaserImpact();
Sound makeMissileExplosion();
Sound makeEmptyMagazine();
Sound makeShipExplosion();
Sound makeBossExplosion();
Sound makeHullHit();
