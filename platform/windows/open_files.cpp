#include "platform/open_files.h"

namespace platform {

// Every file is a C runtime descriptor over its handle, and the runtime
// keeps at most this many.
uint64_t OpenFilesAllowed() { return 2048; }

}  // namespace platform
