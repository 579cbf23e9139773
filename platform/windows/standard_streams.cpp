/*
 * Passes raw bytes through the standard handles with ReadFile and WriteFile, giving a failed
 * call's reason through SystemErrorText.
 */
#include "platform/standard_streams.h"

#include <vector>

#include "platform/standard_input_blocks.h"
#include "platform/windows/system_error.h"
#include "platform/windows/windows_api.h"

namespace platform {

bool ReadInputBlocks(const InputBlockTake& take, std::string& reason) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::vector<char> buffer(kStandardBlockBytes);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(input, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      const DWORD error = GetLastError();
      // A pipe whose writer has closed its end fails this way instead of delivering zero bytes, so
      // both count as the end of input.
      if (error == ERROR_BROKEN_PIPE) return true;
      reason = SystemErrorText(error);
      return false;
    }
    if (got == 0) return true;
    if (!take(buffer.data(), static_cast<size_t>(got), reason)) return false;
  }
}

bool WriteOutputBlock(const char* bytes, size_t count, std::string& reason) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  // WriteFile may accept fewer bytes than offered, so the remainder is offered again from the new
  // offset.
  for (size_t done = 0; done < count;) {
    DWORD put = 0;
    if (!WriteFile(output, bytes + done, static_cast<DWORD>(count - done), &put, nullptr)) {
      reason = SystemErrorText(GetLastError());
      return false;
    }
    done += put;
  }
  return true;
}

bool ErrorStreamIsTerminal() {
  DWORD mode;
  // GetConsoleMode fails on a file or pipe handle.
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace platform
