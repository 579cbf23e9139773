#pragma once
// A file that takes its name only once it is whole.

#include <cstddef>
#include <initializer_list>
#include <string>

#include "platform/raw_file.h"
#include "platform/unfinished_file.h"

namespace platform {

// How a WholeFile is kept until it takes its name.
enum class Unfinished {
  kHidden,    // as ".NAME.part"
  // As ".NAME.N.part", N new in the process, so that several files of the
  // same name can be under way at once.
  kNumbered,
  // Without a name where the system allows (Linux, on most file systems),
  // else as kNumbered: nothing is left behind even by a kill that cannot be
  // caught, and creating one locks no directory that others create or
  // rename in. It stays open until it takes its name.
  kUnnamed,
};

// Written beside `path`, hidden from searches, and given the name `path`
// once complete. Until then a named one is removed on every way out:
// Abandon, the destructor, a failed Commit, and the ends of the process that
// unfinished_file.h lists. So a failure or an interruption leaves no short
// file under `path` and an older file of that name as it was. One thread may
// write it and another commit it.
class WholeFile {
 public:
  WholeFile() = default;
  ~WholeFile() { Abandon(); }
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // False with Reason().
  bool Create(const std::string& path, Unfinished how = Unfinished::kHidden);
  RawFile& File() { return file_; }
  // Where it is written until it takes its name; empty for an unnamed one.
  const std::string& TemporaryPath() const { return unfinished_; }
  // Every byte is written: a named file is closed now (a file held open
  // cannot be removed on some systems), an unnamed one stays open, as
  // closing it would lose it. False with Reason().
  bool FinishWriting();
  // Where a file stands under its name, starts writing the bytes written so
  // far to disk: file systems write a file out when it is renamed over
  // another, so that a crash cannot leave the name empty, and begun here that
  // work is not the committing thread's.
  void StartWriteBackIfReplacing();
  // Closes the file if still open and gives it its name; false with
  // Reason(), the file then removed.
  bool Commit();
  void Abandon();
  // The system's reason for the last failure.
  std::string Reason() const { return reason_.empty() ? file_.ErrorText() : reason_; }

 private:
  bool CreateNamed(bool numbered);
  bool LinkUnnamed();
  bool Rename();

  std::string path_;
  std::string unfinished_;
  std::string reason_;  // of a failed rename; the file keeps its own
  RawFile file_;
  UnfinishedMark mark_;
  bool pending_ = false;
  bool unnamed_ = false;  // not yet linked under unfinished_
};

struct Bytes {
  const void* data;
  size_t size;
};

// The parts one after another as one WholeFile. False with the system's reason.
bool WriteWholeFile(const std::string& path, std::initializer_list<Bytes> parts, std::string& reason);

}  // namespace platform
