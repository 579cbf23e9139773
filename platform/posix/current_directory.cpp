/*
 * Asks for the working directory with a buffer doubled from 4096 bytes until the path fits; any
 * other failure gives an empty string.
 */
#include "platform/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace platform
