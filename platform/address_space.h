#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The bytes this process may still map under its address-space limit, or
// nothing when it has no limit. Under a limit the C library's allocator is
// also kept to one heap for all threads from here on: each heap beyond the
// first reserves tens of megabytes of address space ahead, which a small
// limit cannot spare, and libraries that do not check their allocations
// would then fail on memory the process still has.
std::optional<uint64_t> FitAddressSpaceLimit();

}  // namespace platform
