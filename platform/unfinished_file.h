#pragma once
// The files this process is writing under a temporary name, known to every
// way out of the process so that none leaves them behind: an ESC abort, a
// fatal exit or a run-time error (EndProcess), Ctrl-C and the signals that
// end the program. Only a kill that cannot be caught leaves one.

#include <string>

namespace platform {

struct UnfinishedSlot;

// One such file, marked before it is created, so that no moment is left
// uncovered. A thread may hold several marks, and hand a mark, with its
// file, to another thread.
class UnfinishedMark {
 public:
  UnfinishedMark() = default;
  ~UnfinishedMark() { Forget(); }
  UnfinishedMark(const UnfinishedMark&) = delete;
  UnfinishedMark& operator=(const UnfinishedMark&) = delete;

  // Replaces the mark's earlier file.
  void Mark(const std::string& path);
  void Forget();

 private:
  UnfinishedSlot* slot_ = nullptr;
};

// Removes every marked file, of every thread, and forgets them. Safe in a
// signal handler, on any thread.
void RemoveUnfinished();
// RemoveUnfinished as the process ends, once the creations under way are
// done; no creation begins after it.
void EndUnfinished();
// Bracket the creation of a marked file: false, and no creation, once the
// process is ending, which would otherwise miss a file that another thread
// creates just after it has looked.
bool BeginCreation();
void EndCreation();

}  // namespace platform
