#include "platform/process_start.h"

#include <fcntl.h>
#include <io.h>

#include "platform/process.h"
#include "platform/windows/windows_api.h"

namespace platform {

// The program's own full path, so that its log lies beside it.
std::string ProgramArgumentZero(const std::string& given) {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return given;
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

void UseRawStandardStreams() {
  for (const int stream : {0, 1, 2}) _setmode(stream, _O_BINARY);
}

}  // namespace platform
