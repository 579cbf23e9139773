#pragma once

#include <cstdint>

namespace platform {

// How many files this process may hold open at once: its soft limit, or a
// very large number when there is none.
uint64_t OpenFilesAllowed();

}  // namespace platform
