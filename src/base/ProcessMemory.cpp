/*
 * Reads the resident page count, statm's second field, and scales it to kilobytes by the page
 * size; a failure to open or parse gives 0.
 */
#include "base/ProcessMemory.h"

#include <cstdio>
#include <unistd.h>

long residentKilobytes() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long totalPages = 0;
    long residentPages = 0;
    const int read = std::fscanf(statm, "%ld %ld", &totalPages, &residentPages);
    std::fclose(statm);
    if (read != 2)
        return 0;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}
