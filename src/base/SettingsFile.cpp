/*
 * Reads the settings file into numbered lines and writes it back whole. readSettingsFile checks
 * the path with stat before it opens it, reads little more than the size limit, then splits on
 * newlines and hands each piece to parseSettingsLine, which sorts it into blank or comment,
 * setting, or junk. writeSettingsFile writes a sibling .new file, syncs it, closes it and renames
 * it over the path; if any step fails, it removes the temporary and reports errno's text.
 */
#include "base/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const SETTINGS_FILE_NAME = "settings.cfg";

static const char* const BLANKS = " \t\r";

// Strips spaces, tabs and carriage returns from both ends, so a CRLF file's lines lose their \r
// here; an all-blank text gives "".
static std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(BLANKS);
    return text.substr(first, last - first + 1);
}

SettingsLine parseSettingsLine(const std::string& text, int number) {
    SettingsLine line;
    line.text = text;
    line.number = number;
    const std::string content = trimmed(text);
    // Blank and '#' lines keep only their text and number, and count as neither a setting nor
    // junk.
    if (content.empty() || content[0] == '#')
        return line;
    const size_t equals = content.find('=');
    if (equals == std::string::npos) {
        line.junk = true;
        return line;
    }
    line.name = trimmed(content.substr(0, equals));
    line.value = trimmed(content.substr(equals + 1));
    // A name is one word; a value may hold blanks ("800 x 600").
    if (line.name.empty() || line.name.find_first_of(BLANKS) != std::string::npos) {
        line.name.clear();
        line.value.clear();
        line.junk = true;
        return line;
    }
    line.setting = true;
    return line;
}

SettingsFileState readSettingsFile(const std::string& path, std::vector<SettingsLine>* lines,
                                   std::string* reason) {
    lines->clear();
    struct stat info;
    // Only ENOENT means missing, and then no reason is set; any other stat failure makes the file
    // unreadable.
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return SETTINGS_FILE_MISSING;
        *reason = std::strerror(errno);
        return SETTINGS_FILE_UNREADABLE;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = "not a file";
        return SETTINGS_FILE_UNREADABLE;
    }
    if (info.st_size > MAX_SETTINGS_FILE_BYTES) {
        *reason = "longer than any settings file";
        return SETTINGS_FILE_UNREADABLE;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *reason = std::strerror(errno);
        return SETTINGS_FILE_UNREADABLE;
    }
    std::string content;
    char buffer[4096];
    size_t got = 0;
    // The limit is checked before each append, so the content can pass it by at most one buffer;
    // the check after the loop catches that case.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 &&
           content.size() <= static_cast<size_t>(MAX_SETTINGS_FILE_BYTES))
        content.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        *reason = "a read failed";
        return SETTINGS_FILE_UNREADABLE;
    }
    // It grew while it was read.
    if (content.size() > static_cast<size_t>(MAX_SETTINGS_FILE_BYTES)) {
        *reason = "longer than any settings file";
        return SETTINGS_FILE_UNREADABLE;
    }
    int number = 1;
    // Numbers start at 1. A final newline ends the loop without an empty last line, while "a\n\nb"
    // gives three lines, the middle one blank.
    for (size_t start = 0; start < content.size(); ++number) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        lines->push_back(parseSettingsLine(content.substr(start, end - start), number));
        start = end + 1;
    }
    return SETTINGS_FILE_READ;
}

static bool writeAll(int descriptor, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t now = write(descriptor, content.data() + written, content.size() - written);
        // An interrupted write is retried, and a short write goes on from where it stopped; a
        // write of zero bytes counts as a failure.
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return false;
        written += static_cast<size_t>(now);
    }
    return true;
}

bool writeSettingsFile(const std::string& path, const std::string& content, std::string* reason) {
    const std::string temporary = path + ".new";
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    // On the disk before it takes the old file's name: a crash just after the rename must not
    // leave an empty file behind it.
    bool done = writeAll(descriptor, content) && fsync(descriptor) == 0;
    // errno is saved at once because close can overwrite it; a close error counts only when
    // nothing failed before it.
    int error = errno;
    if (close(descriptor) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && std::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        *reason = std::strerror(error);
        unlink(temporary.c_str());
    }
    return done;
}
