#pragma once

// How the process's allocator hands memory back to the system.
namespace ProcessMemory {

// For a run that ends soon after its work (a job): large blocks come from
// the heap rather than each from a mapping of its own, and freed memory
// stays in the process for the next allocation rather than going back to
// the system, which clears every page it hands out again. The memory is
// the system's again when the process ends.
void keepFreedMemory();

} // namespace ProcessMemory
