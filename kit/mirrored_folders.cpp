/*
 * Maps an input file's folder to a place beneath the output folder: MirroredFolder derives the
 * relative part and refuses a parent step, UnderOutputFolder joins it to the root.
 */
#include "kit/mirrored_folders.h"

#include "kit/option_words.h"
#include "platform/path_text.h"

namespace kit {

bool MirroredFolder(const std::string& file, std::string& mirrored, std::string& problem) {
  mirrored.clear();
  if (file == kStandardInput) return true;
  std::string path = file;
  platform::RemoveTrailingSeparators(path);
  mirrored = platform::RelativeForm(platform::SplitPath(path).directory);
  if (!platform::HasParentStep(mirrored)) return true;
  // mirrored still holds the refused folder here, so callers must go by the return value.
  problem = "a folder '..' would leave the output folder; skipped";
  return false;
}

std::string UnderOutputFolder(const std::string& root, const std::string& mirrored) {
  if (mirrored.empty()) return root;
  std::string folder = platform::InDirectory(root, mirrored);
  platform::RemoveTrailingSeparators(folder);
  return folder;
}

}  // namespace kit
