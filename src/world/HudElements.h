#pragma once
// The HUD's marks are overlay elements laid out in HUD units from the centre of the view: each
// is placed, and read back, by its centre.
#include "world/HudProjection.h"

#include <string>

namespace Ogre {
class OverlayElement;
}

// The element of that name; an engine failure when the overlay scripts lack it.
Ogre::OverlayElement* hudElement(const std::string& name);

// An element of that type laid out like every mark: HUD units, centred on the view, size by
// size, hidden. It is the caller's to add and to destroy.
Ogre::OverlayElement* makeMarkElement(const char* type, const std::string& name, float width, float height);
void destroyMarkElement(Ogre::OverlayElement* element);

void centreAt(Ogre::OverlayElement* element, HudPoint at);
HudPoint centreOf(const Ogre::OverlayElement* element);
// Shows or hides it, touching it only when that changes something.
void showElement(Ogre::OverlayElement* element, bool shown);
