/*
 * Thin helpers over Ogre's OverlayManager singleton that look up, create and destroy elements, and
 * move and show them by their centre.
 */
#include "world/HudElements.h"

#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

Ogre::OverlayElement* hudElement(const std::string& name) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

Ogre::OverlayElement* makeMarkElement(const char* type, const std::string& name, float width, float height) {
    Ogre::OverlayElement* element = Ogre::OverlayManager::getSingleton().createOverlayElement(type, name);
    // Relative aspect-adjusted metrics with centred alignment put position (0, 0) at the view's
    // centre, in the HUD units the marks use.
    element->setMetricsMode(Ogre::GMM_RELATIVE_ASPECT_ADJUSTED);
    element->setHorizontalAlignment(Ogre::GHA_CENTER);
    element->setVerticalAlignment(Ogre::GVA_CENTER);
    element->setDimensions(width, height);
    element->hide();
    return element;
}

void destroyMarkElement(Ogre::OverlayElement* element) {
    Ogre::OverlayManager::getSingleton().destroyOverlayElement(element);
}

void centreAt(Ogre::OverlayElement* element, HudPoint at) {
    // Example: a 520-wide element centred at x 100 gets its left edge at -160.
    element->setPosition(at.x - element->getWidth() / 2, at.y - element->getHeight() / 2);
}

HudPoint centreOf(const Ogre::OverlayElement* element) {
    return {element->getLeft() + element->getWidth() / 2, element->getTop() + element->getHeight() / 2};
}

void showElement(Ogre::OverlayElement* element, bool shown) {
    // Skipping an unchanged state keeps callers that run every step from calling show or hide
    // every step.
    if (element->isVisible() == shown)
        return;
    if (shown)
        element->show();
    else
        element->hide();
}
