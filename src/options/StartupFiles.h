#pragma once
// The engine reads its three configuration files blindly: a folder in place of one makes its
// reader spin forever. The game looks at each first.

enum FileState { FILE_MISSING, FILE_READABLE, FILE_UNREADABLE };

FileState fileState(const char* path);

// An engine failure that names the file and what it is for, unless the file can be read.
void requireReadableFile(const char* path, const char* role);

// "800 x 600" or "800 x 600 @ 32-bit colour": false unless both sides are usable window sizes.
bool parseVideoMode(const char* mode, int* width, int* height);
