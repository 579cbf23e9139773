#include "platform/unfinished_file.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

// One per thread that has marked a file, kept in a list that only grows, so
// that a signal handler can walk it while threads come and go. A thread
// that ends gives its slot to the next new one.
struct Slot {
  // Two buffers used in turn: a handler still reading the previous name is
  // not overtaken by the next one.
  char names[2][PATH_MAX];
  int next_name = 0;
  std::atomic<const char*> unfinished{nullptr};
  std::atomic<bool> taken{true};
  Slot* next = nullptr;
};
static_assert(std::atomic<const char*>::is_always_lock_free, "read in signal handlers");
static_assert(std::atomic<Slot*>::is_always_lock_free, "walked in signal handlers");

std::atomic<Slot*> slots{nullptr};

Slot* TakeSlot() {
  for (Slot* slot = slots.load(); slot != nullptr; slot = slot->next) {
    bool free = false;
    if (slot->taken.compare_exchange_strong(free, true)) return slot;
  }
  Slot* slot = new Slot;
  slot->next = slots.load();
  while (!slots.compare_exchange_weak(slot->next, slot)) {
  }
  return slot;
}

// The thread's slot, taken on its first mark and given back when it ends.
class ThreadSlot {
 public:
  ~ThreadSlot() {
    if (slot_ == nullptr) return;
    slot_->unfinished.store(nullptr);
    slot_->taken.store(false);
  }
  Slot& Get() {
    if (slot_ == nullptr) slot_ = TakeSlot();
    return *slot_;
  }
  Slot* IfAny() const { return slot_; }

 private:
  Slot* slot_ = nullptr;
};

thread_local ThreadSlot thread_slot;

}  // namespace

void MarkUnfinished(const std::string& path) {
  // The system takes no longer path, so no such file can be created.
  if (path.size() >= PATH_MAX) return ForgetUnfinished();
  Slot& slot = thread_slot.Get();
  char* name = slot.names[slot.next_name];
  slot.next_name ^= 1;
  std::memcpy(name, path.c_str(), path.size() + 1);
  slot.unfinished.store(name);
}

void ForgetUnfinished() {
  if (Slot* slot = thread_slot.IfAny()) slot->unfinished.store(nullptr);
}

void RemoveUnfinished() {
  for (Slot* slot = slots.load(); slot != nullptr; slot = slot->next) {
    if (const char* name = slot->unfinished.exchange(nullptr)) ::unlink(name);
  }
}

}  // namespace platform
