// hudsheet SHEET.png [EFFECTS.png]: see CMakeLists.txt. Run from the game folder under Xvfb.
#include "EffectPanels.h"
#include "HudPanels.h"
#include "SheetEngine.h"

#include <OgreException.h>

#include <cstdio>

int main(int argc, char** argv) {
    // With no sheet path the program prints the usage and exits with status 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: hudsheet SHEET.png [EFFECTS.png]  (from the game folder)\n");
        return 2;
    }
    // Any Ogre exception is printed and gives status 1, including a missing GL render system in
    // the engine's constructor.
    try {
        SheetEngine engine;
        drawHudSheet(engine, argv[1]);
        if (argc > 2)
            drawEffectsSheet(engine, argv[2]);
    } catch (const Ogre::Exception& e) {
        std::fprintf(stderr, "hudsheet: %s\n", e.getFullDescription().c_str());
        return 1;
    }
    return 0;
}
