#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace ProcessMemory {

void keepFreedMemory()
{
    // glibc's largest threshold for mappings (a 64-bit heap's half), and a
    // trim threshold above a million titles' working memory.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

} // namespace ProcessMemory
