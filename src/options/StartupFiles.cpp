/*
 * Sorts a startup file as missing, unreadable or readable, turns anything not readable into an
 * engine file-not-found exception, and reads a window size from a video-mode text.
 */
#include "options/StartupFiles.h"

#include <OgreException.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// The largest window side the GL drivers we run on render into.
static const int MAX_WINDOW_SIDE = 16384;

FileState fileState(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0)
        return FILE_MISSING;
    // A folder or other non-regular file counts as unreadable, not missing.
    if (!S_ISREG(info.st_mode) || access(path, R_OK) != 0)
        return FILE_UNREADABLE;
    return FILE_READABLE;
}

void requireReadableFile(const char* path, const char* role) {
    if (fileState(path) == FILE_READABLE)
        return;
    OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND,
                Ogre::String(path) + " is missing or is not a readable file: it " + role + ".",
                "requireReadableFile");
}

bool parseVideoMode(const char* mode, int* width, int* height) {
    int w = 0;
    int h = 0;
    // Text after the height, such as "@ 32-bit colour", is ignored, and "800x600" also parses.
    if (std::sscanf(mode, "%d x %d", &w, &h) != 2)
        return false;
    // "0 x 600" or "20000 x 600" returns false and leaves width and height untouched.
    if (w < 1 || h < 1 || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE)
        return false;
    *width = w;
    *height = h;
    return true;
}
