/*
 * Wraps calloc and free, so a new block starts zeroed.
 */
#include "platform/heap.h"

#include <cstdlib>

namespace platform {

void* HeapTake(size_t bytes) { return std::calloc(1, bytes); }
void HeapRelease(void* block) { std::free(block); }

}  // namespace platform
