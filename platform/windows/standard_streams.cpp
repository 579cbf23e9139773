#include "platform/standard_streams.h"

#include "platform/windows/system_error.h"
#include "platform/windows/windows_api.h"

namespace platform {

// A pipe whose writer has gone ends the input like end of file.
bool ReadStandardInput(std::string& bytes, std::string& reason) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(input, buffer, sizeof buffer, &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) return true;
      reason = SystemErrorText(error);
      return false;
    }
    if (got == 0) return true;
    bytes.append(buffer, got);
  }
}

bool ErrorStreamIsTerminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace platform
