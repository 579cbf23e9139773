/*
 * Turns a path into its folders from the root down, as text: it is made absolute, its root becomes
 * step 0, and the remaining components are added or taken back one by one.
 */
#include "platform/path_steps.h"

#include "platform/current_directory.h"
#include "platform/path_text.h"

namespace platform {
namespace {

bool IsAbsolute(const std::string& path) {
  if (!path.empty() && IsPathSeparator(path[0])) return true;
  // A drive counts only where a backslash separates, and needs a separator after the colon: "C:\a"
  // is absolute, "C:a" is not.
  return IsPathSeparator('\\') && path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2]);
}

void AddSteps(const std::string& path, std::vector<std::string>& steps) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsPathSeparator(path[end])) ++end;
    const std::string step = path.substr(start, end - start);
    if (step == "..") {
      // The root is never popped, so "/../a" gives "" and "a".
      if (steps.size() > 1) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> AbsolutePathSteps(const std::string& path) {
  const std::string absolute = IsAbsolute(path) ? path : CurrentDirectory() + '/' + path;
  // The root: what stands before the first separator ("" or a drive).
  size_t root_end = 0;
  while (root_end < absolute.size() && !IsPathSeparator(absolute[root_end])) ++root_end;
  // For "/a/../b//c" the root is "", and the steps end as "", "b", "c"; the doubled separator
  // yields an empty step, which is dropped.
  std::vector<std::string> steps{absolute.substr(0, root_end)};
  AddSteps(absolute.substr(root_end), steps);
  return steps;
}

}  // namespace platform
