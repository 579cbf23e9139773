/*
 * Writes a file under a temporary name, or none, and puts it at its path only on Commit. Create
 * opens it and sets pending_, the caller writes through File(), and Commit links or renames it,
 * while Abandon undoes whatever is pending. Throughout, unnamed_ decides between linking and
 * renaming, and mark_ holds the name to remove should the process end first.
 */
#include "platform/whole_file.h"

#include <atomic>
#include <cstdint>

#include "platform/file_queries.h"
#include "platform/path_text.h"
#include "platform/raw_file.h"

namespace platform {

namespace {
// For a file a.txt this gives .a.txt.part, or .a.txt.3.part when 3 is the number drawn.
std::string UnfinishedName(const std::string& path, bool numbered) {
  static std::atomic<uint64_t> files_numbered{0};
  const PathParts parts = SplitPath(path);
  const std::string number = numbered ? "." + std::to_string(++files_numbered) : "";
  return parts.directory + "." + parts.name + number + ".part";
}
}  // namespace

bool WholeFile::Create(const std::string& path, Unfinished how) {
  Abandon();
  path_ = path;
  unfinished_.clear();
  reason_.clear();
  if (how == Unfinished::kUnnamed) {
    const std::string folder = SplitPath(path).directory;
    if (file_.CreateUnnamed(folder.empty() ? "." : folder)) {
      pending_ = unnamed_ = true;
      return true;
    }
  }
  return CreateNamed(how != Unfinished::kHidden);
}

bool WholeFile::CreateNamed(bool numbered) {
  unfinished_ = UnfinishedName(path_, numbered);
  if (!BeginCreation()) {
    reason_ = "the program is ending";
    return false;
  }
  mark_.Mark(unfinished_);
  // Here unnamed_ is set only when LinkUnnamed calls, with the bytes already written and just a
  // name wanting.
  const bool created = unnamed_ ? file_.LinkAs(unfinished_) : file_.Create(unfinished_);
  EndCreation();
  if (!created) {
    mark_.Forget();
    unfinished_.clear();
    // After a failed link pending_ and unnamed_ stay set, so the Abandon in Commit still closes
    // the file.
    return false;
  }
  unnamed_ = false;
  pending_ = true;
  return true;
}

bool WholeFile::FinishWriting() {
  if (unnamed_ || file_.Close()) return true;
  Abandon();
  return false;
}

void WholeFile::StartWriteBackIfReplacing() {
  if (OrdinaryFileExists(path_)) file_.StartWriteBack();
}

// Linked straight to its name where that is free; where an older file
// stands, linked under a numbered name first and renamed over it, so that
// the older file goes only once the new one is there.
bool WholeFile::LinkUnnamed() {
  if (file_.LinkAs(path_)) {
    if (file_.Close()) return true;
    RemoveFile(path_);
    return false;
  }
  return file_.AlreadyExists() && CreateNamed(true) && Rename();
}

bool WholeFile::Rename() { return file_.Close() && RenameFile(unfinished_, path_, reason_); }

bool WholeFile::Commit() {
  if (!(unnamed_ ? LinkUnnamed() : Rename())) {
    Abandon();
    return false;
  }
  mark_.Forget();
  pending_ = unnamed_ = false;
  return true;
}

void WholeFile::Abandon() {
  // After a successful Commit nothing is pending, so the destructor leaves the committed file
  // alone.
  if (!pending_) return;
  file_.Close();
  if (!unnamed_) RemoveFile(unfinished_);
  mark_.Forget();
  pending_ = unnamed_ = false;
}

bool WriteWholeFile(const std::string& path, std::initializer_list<Bytes> parts, std::string& reason) {
  WholeFile file;
  bool written = file.Create(path);
  for (const Bytes& part : parts) written = written && file.File().Write(part.data, part.size);
  if (written && file.Commit()) return true;
  reason = file.Reason();
  return false;
}

}  // namespace platform
