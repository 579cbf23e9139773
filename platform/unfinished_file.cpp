#include "platform/unfinished_file.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform {

// One per mark in use, kept in a list that only grows, so that a signal
// handler can walk it while marks come and go. A mark forgotten gives its
// slot to the next one made.
struct UnfinishedSlot {
  // Two buffers used in turn: a handler still reading the previous name is
  // not overtaken by the next one.
  char names[2][PATH_MAX];
  int next_name = 0;
  std::atomic<const char*> unfinished{nullptr};
  std::atomic<bool> taken{true};
  UnfinishedSlot* next = nullptr;
};

namespace {

static_assert(std::atomic<const char*>::is_always_lock_free, "read in signal handlers");
static_assert(std::atomic<UnfinishedSlot*>::is_always_lock_free, "walked in signal handlers");
static_assert(std::atomic<bool>::is_always_lock_free, "set in signal handlers");

std::atomic<UnfinishedSlot*> slots{nullptr};
std::atomic<bool> ending{false};
std::atomic<int> creations{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in signal handlers");
// A creation is one system call; the wait is bounded all the same, for the
// handler that interrupted a creation on its own thread.
constexpr long kCreationWaitSpins = 1L << 25;

UnfinishedSlot* TakeSlot() {
  for (UnfinishedSlot* slot = slots.load(); slot != nullptr; slot = slot->next) {
    bool free = false;
    if (slot->taken.compare_exchange_strong(free, true)) return slot;
  }
  UnfinishedSlot* slot = new UnfinishedSlot;
  slot->next = slots.load();
  while (!slots.compare_exchange_weak(slot->next, slot)) {
  }
  return slot;
}

}  // namespace

void UnfinishedMark::Mark(const std::string& path) {
  // The system takes no longer path, so no such file can be created.
  if (path.size() >= PATH_MAX) return Forget();
  if (slot_ == nullptr) slot_ = TakeSlot();
  char* name = slot_->names[slot_->next_name];
  slot_->next_name ^= 1;
  std::memcpy(name, path.c_str(), path.size() + 1);
  slot_->unfinished.store(name);
}

void UnfinishedMark::Forget() {
  if (slot_ == nullptr) return;
  slot_->unfinished.store(nullptr);
  slot_->taken.store(false);
  slot_ = nullptr;
}

void RemoveUnfinished() {
  for (UnfinishedSlot* slot = slots.load(); slot != nullptr; slot = slot->next) {
    if (const char* name = slot->unfinished.exchange(nullptr)) ::unlink(name);
  }
}

// `ending` is set before `creations` is read, and a creator counts itself
// before it reads `ending`: so either the creator sees the end and creates
// nothing, or it is counted here until its file exists and is marked.
void EndUnfinished() {
  ending.store(true);
  for (long spin = 0; spin < kCreationWaitSpins && creations.load() != 0; ++spin) {
  }
  RemoveUnfinished();
}

bool BeginCreation() {
  creations.fetch_add(1);
  if (!ending.load()) return true;
  creations.fetch_sub(1);
  return false;
}

void EndCreation() { creations.fetch_sub(1); }

}  // namespace platform
