#include "app/GameApplication.h"
#include "base/Automation.h"
#include "base/UserFolders.h"
#include "platform/HeapWarmup.h"
#include "platform/MessageBox.h"

#include <OgreException.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static const char* const ENGINE_ERROR_TITLE = "T.H.O.L.M. Zedodovez: engine error";

// An installed game runs in its data folder, so every read of game data is the same as in the
// build folder; what the player names is still taken from where they started it, and what the
// game writes goes to the player's own folders. From the build folder nothing changes.
static bool enterGameFolder() {
    const std::string data = installedDataFolder(executableFolder());
    if (data.empty())
        return true;
    char* start = getcwd(nullptr, 0);
    if (!start) {
        std::fprintf(stderr, "Cannot tell the folder the game was started in: %s\n", std::strerror(errno));
        return false;
    }
    automation.startFolder = start;
    std::free(start);
    if (chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "Cannot enter the game's data folder '%s': %s\n", data.c_str(),
                     std::strerror(errno));
        return false;
    }
    userFiles = installedUserFiles(readXdgEnvironment());
    return true;
}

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
    std::thread heapWarmup = startHeapWarmup(START_UP_HEAP_BYTES);
    if (heapWarmup.joinable())
        heapWarmup.detach();
    if (!enterGameFolder())
        return 1;
    int status = play();
    if (!application.finishRecording())
        status = 1;
    application.shutdown();
    return status;
}
