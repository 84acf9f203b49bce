#pragma once

#include <cstdint>
#include <functional>

// The machine's physical memory, as the about box shows it.
struct TMemoryStatus
{
    std::uint64_t totalPhys = 0;  // bytes of physical memory
    std::uint32_t memoryLoad = 0; // share of it in use, in percent (0 to 100)
};

// The figures of this machine now: the total from the kernel, the share in
// use from the memory the kernel reports as available (free memory plus the
// caches it can give back).
TMemoryStatus GlobalMemoryStatus();

// Where the about dialog takes its figures from; tests put fixed ones in.
using MemoryStatusSource = std::function<TMemoryStatus()>;
