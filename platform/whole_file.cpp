#include "platform/whole_file.h"

#include <atomic>
#include <cstdint>

#include "platform/file_queries.h"
#include "platform/path_text.h"
#include "platform/raw_file.h"

namespace platform {

namespace {
std::string UnfinishedName(const std::string& path, bool numbered) {
  static std::atomic<uint64_t> files_numbered{0};
  const PathParts parts = SplitPath(path);
  const std::string number = numbered ? "." + std::to_string(++files_numbered) : "";
  return parts.directory + "." + parts.name + number + ".part";
}
}  // namespace

bool WholeFile::Create(const std::string& path, bool numbered) {
  Abandon();
  path_ = path;
  unfinished_ = UnfinishedName(path, numbered);
  reason_.clear();
  if (!BeginCreation()) {
    reason_ = "the program is ending";
    return false;
  }
  mark_.Mark(unfinished_);
  const bool created = file_.Create(unfinished_);
  EndCreation();
  if (!created) {
    mark_.Forget();
    return false;
  }
  pending_ = true;
  return true;
}

bool WholeFile::Commit() {
  if (!file_.Close() || !RenameFile(unfinished_, path_, reason_)) {
    Abandon();
    return false;
  }
  mark_.Forget();
  pending_ = false;
  return true;
}

void WholeFile::Abandon() {
  if (!pending_) return;
  file_.Close();
  RemoveFile(unfinished_);
  mark_.Forget();
  pending_ = false;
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
