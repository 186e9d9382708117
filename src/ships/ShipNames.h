#pragma once
// Engine object names are built from the printf-style formats of the ship tables.
#include <OgreString.h>

#include <cstdarg>
#include <cstdio>

__attribute__((format(printf, 1, 2))) inline Ogre::String formattedName(const char* format, ...) {
    char name[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(name, sizeof name, format, arguments);
    va_end(arguments);
    return name;
}
