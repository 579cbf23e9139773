#pragma once

#include <cstddef>

namespace platform {

// A block of the given size, or nullptr when the heap cannot supply it.
void* HeapTake(size_t bytes);
void HeapRelease(void* block);

}  // namespace platform
