#include "platform/whole_file.h"

#include "platform/file_queries.h"
#include "platform/path_text.h"
#include "platform/raw_file.h"

namespace platform {

namespace {
std::string UnfinishedName(const std::string& path) {
  const PathParts parts = SplitPath(path);
  return parts.directory + "." + parts.name + ".part";
}
}  // namespace

bool WriteWholeFile(const std::string& path, std::initializer_list<Bytes> parts, std::string& reason) {
  const std::string unfinished = UnfinishedName(path);
  RawFile file;
  if (!file.Create(unfinished)) {
    reason = file.ErrorText();
    return false;
  }
  bool written = true;
  for (const Bytes& part : parts) written = written && file.Write(part.data, part.size);
  written = written && file.Close();
  if (written && RenameFile(unfinished, path, reason)) return true;
  if (!written) reason = file.ErrorText();
  file.Close();
  RemoveFile(unfinished);
  return false;
}

}  // namespace platform
