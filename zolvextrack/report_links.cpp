/*
 * Makes links by splitting both paths into absolute steps, dropping those they share and encoding
 * the rest one by one, so that the slashes between steps stay as they are.
 */
#include "zolvextrack/report_links.h"

#include <vector>

#include "platform/path_steps.h"

namespace zolvextrack {

std::string PercentEncoded(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    // char may be signed; without the cast a byte above 127 could turn negative and index outside
    // kHex.
    const unsigned char byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      text += c;
    } else {
      text += '%';
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text;
}

std::string LinkFromFolder(const std::string& folder, const std::string& target) {
  const std::vector<std::string> from = platform::AbsolutePathSteps(folder);
  const std::vector<std::string> to = platform::AbsolutePathSteps(target);
  if (from[0] != to[0]) {
    std::string url = "file:///" + to[0];
    for (size_t k = 1; k < to.size(); ++k) url += '/' + PercentEncoded(to[k]);
    return url;
  }
  // Step 0 is the root, already found equal. The target's last step is never counted as shared, so
  // the link ends in the file's name: from /a/rep to /a/out/x.svg two steps are shared, which
  // gives ../out/x.svg.
  size_t shared = 1;
  while (shared < from.size() && shared < to.size() - 1 && from[shared] == to[shared]) ++shared;
  std::string link;
  for (size_t k = shared; k < from.size(); ++k) link += "../";
  for (size_t k = shared; k < to.size(); ++k) link += PercentEncoded(to[k]) + (k + 1 < to.size() ? "/" : "");
  return link;
}

}  // namespace zolvextrack
