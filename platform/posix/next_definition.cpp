/*
 * Looks a symbol up in the objects after this one in the search order; null when none has it.
 */
#include "platform/next_definition.h"

#include <dlfcn.h>

namespace platform {

void* NextDefinition(const char* name) { return ::dlsym(RTLD_NEXT, name); }

}  // namespace platform
