/*
 * Gives the soft limit on open descriptors; no limit, or a failed query, counts as UINT64_MAX.
 */
#include "platform/open_files.h"

#include <sys/resource.h>

namespace platform {

uint64_t OpenFilesAllowed() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  return limit.rlim_cur;
}

}  // namespace platform
