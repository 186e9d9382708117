#pragma once
// The invaders' six ships. Each is built nose toward +Z around the anchors of its row in the
// invaders' table: its guns sit aft, at the back ends of long cannons that run forward past the
// hull, so the bolts leave from the cannons' mouths.
#include "ShipAnchors.h"
#include "ShipKit.h"

void buildRazor(const ShipAnchors& anchors, ShipParts& parts);
void buildJalthi(const ShipAnchors& anchors, ShipParts& parts);
void buildDemine(const ShipAnchors& anchors, ShipParts& parts);
void buildEwing(const ShipAnchors& anchors, ShipParts& parts);
void buildRomulanBop(const ShipAnchors& anchors, ShipParts& parts);
void buildCylon(const ShipAnchors& anchors, ShipParts& parts);
