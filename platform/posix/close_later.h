#pragma once

namespace platform {

// Closes `fd` on a thread of its own, or here when that thread is behind or
// cannot be started. For handles whose closing may take long and that nobody
// waits for: the last handle on a file without a name left, whose room the
// file system frees only then. Those still queued are closed when the
// program ends.
void CloseLater(int fd);

}  // namespace platform
