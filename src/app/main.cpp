#include "app/GameApplication.h"
#include "platform/MessageBox.h"

#include <OgreException.h>

static const char* const ENGINE_ERROR_TITLE = "T.H.O.L.M. Zedodovez: engine error";

static int play() {
    try {
        if (!game.setup())
            return 1;
        game.run();
        return 0;
    } catch (const Ogre::Exception& error) {
        showErrorBox(ENGINE_ERROR_TITLE, error.getFullDescription());
        return 1;
    }
}

int main() {
    const int status = play();
    game.shutdown();
    return status;
}
