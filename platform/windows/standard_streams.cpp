#include "platform/standard_streams.h"

#include <algorithm>
#include <vector>

#include "platform/standard_input_blocks.h"
#include "platform/windows/system_error.h"
#include "platform/windows/windows_api.h"

namespace platform {
namespace {

constexpr DWORD kBlockBytes = 65536;

}  // namespace

bool ReadInputBlocks(const InputBlockTake& take, std::string& reason) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::vector<char> buffer(kBlockBytes);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(input, buffer.data(), kBlockBytes, &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) return true;
      reason = SystemErrorText(error);
      return false;
    }
    if (got == 0) return true;
    if (!take(buffer.data(), static_cast<size_t>(got), reason)) return false;
  }
}

bool CopyToStandardOutput(RawFile& file, uint64_t size, std::string& reason) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  std::vector<char> buffer(kBlockBytes);
  for (uint64_t at = 0; at < size;) {
    size_t got = 0;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - at));
    if (!file.ReadAt(at, buffer.data(), want, got) || got == 0) {
      reason = got == 0 && !file.Failed() ? "the file ended early" : file.ErrorText();
      return false;
    }
    for (size_t done = 0; done < got;) {
      DWORD put = 0;
      if (!WriteFile(output, buffer.data() + done, static_cast<DWORD>(got - done), &put, nullptr)) {
        reason = SystemErrorText(GetLastError());
        return false;
      }
      done += put;
    }
    at += got;
  }
  return true;
}

bool ErrorStreamIsTerminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace platform
