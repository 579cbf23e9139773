#pragma once
// A library function this program defines over, found in the libraries
// loaded after it: how a wrapper reaches the function it wraps. POSIX only:
// nothing that needs it is built for Windows.

namespace platform {

// The next definition of the C function `name`; null when there is none.
void* NextDefinition(const char* name);

}  // namespace platform
