#include "app/GameApplication.h"
#include "platform/MessageBox.h"

#include <OgreException.h>

static const char* const ENGINE_ERROR_TITLE = "T.H.O.L.M. Zedodovez: engine error";

static int play() {
    try {
        if (!application.setup())
            return 1;
        application.run();
        return 0;
    } catch (const Ogre::Exception& error) {
        showErrorBox(ENGINE_ERROR_TITLE, error.getFullDescription());
        return 1;
    }
}

int main() {
    const int status = play();
    application.shutdown();
    return status;
}
