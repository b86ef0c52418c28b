/*
 * Reports physical memory in whole megabytes, preferring a positive override; 0 means the system
 * gave no answer.
 */
#include "platform/engine/system_info.h"

#include <unistd.h>

namespace engine {

namespace {
int memoryOverride = 0;
}

void SystemInfo::overrideSystemMemorySize(int megabytes) { memoryOverride = megabytes; }

int SystemInfo::systemMemorySize() {
    if (memoryOverride > 0) return memoryOverride;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened to 64 bits before multiplying, as a 32-bit long would overflow from 2 GB.
    return static_cast<int>((static_cast<long long>(pages) * pageSize) / (1024 * 1024));
}

} // namespace engine
