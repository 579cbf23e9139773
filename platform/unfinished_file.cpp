#include "platform/unfinished_file.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

// Two buffers used in turn: a handler on another thread still reading the
// previous name is not overtaken by the next one.
char names[2][PATH_MAX];
int next_name = 0;
std::atomic<const char*> unfinished{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read in signal handlers");

}  // namespace

void MarkUnfinished(const std::string& path) {
  // The system takes no longer path, so no such file can be created.
  if (path.size() >= PATH_MAX) return ForgetUnfinished();
  char* name = names[next_name];
  next_name ^= 1;
  std::memcpy(name, path.c_str(), path.size() + 1);
  unfinished.store(name);
}

void ForgetUnfinished() { unfinished.store(nullptr); }

void RemoveUnfinished() {
  if (const char* name = unfinished.exchange(nullptr)) ::unlink(name);
}

}  // namespace platform
