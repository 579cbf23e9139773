#include "platform/whole_file.h"

#include "platform/file_queries.h"
#include "platform/path_text.h"
#include "platform/raw_file.h"
#include "platform/unfinished_file.h"

namespace platform {

namespace {
std::string UnfinishedName(const std::string& path) {
  const PathParts parts = SplitPath(path);
  return parts.directory + "." + parts.name + ".part";
}
}  // namespace

bool WholeFile::Create(const std::string& path) {
  Abandon();
  path_ = path;
  unfinished_ = UnfinishedName(path);
  reason_.clear();
  MarkUnfinished(unfinished_);
  if (!file_.Create(unfinished_)) {
    ForgetUnfinished();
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
  ForgetUnfinished();
  pending_ = false;
  return true;
}

void WholeFile::Abandon() {
  if (!pending_) return;
  file_.Close();
  RemoveFile(unfinished_);
  ForgetUnfinished();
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
