/*
 * Counts the real time of drawn frames into windows of at least a second and shows the last whole
 * window's rate and longest frame on an overlay from the overlay scripts. frameDrawn feeds
 * FrameRateWindow::add and rewrites the caption when a window closes; show only shows or hides the
 * overlay, which the constructor leaves hidden.
 */
#include "options/FrameRateCounter.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <cmath>
#include <cstdio>

static const char* const OVERLAY_NAME = "Tholm/FrameRateOverlay";
static const char* const TEXT_ELEMENT = "Tholm/FrameRate";
static const double WINDOW_SECONDS = 1;
static const double MILLISECONDS = 1000;

bool FrameRateWindow::add(double frameSeconds) {
    seconds += frameSeconds;
    ++frames;
    if (frameSeconds > worst)
        worst = frameSeconds;
    if (seconds < WINDOW_SECONDS)
        return false;
    // Rounded to the nearest frame: 61 frames over 1.02 s give lround(59.8) = 60. The window then
    // starts empty, so each window's worst is its own.
    framesPerSecond = static_cast<int>(std::lround(frames / seconds));
    worstFrameSeconds = worst;
    seconds = 0;
    frames = 0;
    worst = 0;
    return true;
}

std::string frameRateCaption(int framesPerSecond, double worstFrameSeconds) {
    char caption[64];
    // A worst frame of 0.0214 s shows as lround(21.4) = 21 ms.
    std::snprintf(caption, sizeof caption, "%d fps \u00b7 %ld ms", framesPerSecond,
                  std::lround(worstFrameSeconds * MILLISECONDS));
    return caption;
}

FrameRateCounter::FrameRateCounter() {
    Ogre::OverlayManager& manager = Ogre::OverlayManager::getSingleton();
    overlay = manager.getByName(OVERLAY_NAME);
    if (!overlay)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    std::string("Overlay '") + OVERLAY_NAME + "' not found.", "FrameRateCounter");
    text = manager.getOverlayElement(TEXT_ELEMENT);
    // Nothing to say before the first frame is drawn.
    text->setCaption("");
    overlay->hide();
}

FrameRateCounter::~FrameRateCounter() {
    overlay->hide();
}

void FrameRateCounter::show(bool shown) {
    if (shown)
        overlay->show();
    else
        overlay->hide();
}

void FrameRateCounter::frameDrawn(double frameSeconds) {
    if (window.add(frameSeconds)) {
        secondCounted = true;
        text->setCaption(frameRateCaption(window.framesPerSecond, window.worstFrameSeconds));
        return;
    }
    // In the run's first second, the frames so far: the corner is never blank while shown.
    if (!secondCounted && window.seconds > 0)
        text->setCaption(
            frameRateCaption(static_cast<int>(std::lround(window.frames / window.seconds)), window.worst));
}
