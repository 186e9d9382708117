#pragma once
// The home world's three fighters. Each is built nose toward -Z around the anchors of its row in
// the player's table, low enough that the chase camera looks over it at the view's centre.
#include "ShipAnchors.h"
#include "ShipKit.h"

void buildRaptor(const ShipAnchors& anchors, ShipParts& parts);
void buildDominion(const ShipAnchors& anchors, ShipParts& parts);
void buildJemcruiser(const ShipAnchors& anchors, ShipParts& parts);
