/*
 * Turns a Windows error code into a short phrase that callers can place inside their own messages.
 */
#include "platform/windows/system_error.h"

#include "platform/windows/windows_api.h"

namespace platform {

std::string SystemErrorText(unsigned long code) {
  char text[512];
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
  std::string reason(text, length);
  // "Access is denied.\r\n" loses its line end, then its full stop.
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ' ||
                             reason.back() == '.'))
    reason.pop_back();
  // FormatMessageA returns 0 for an unknown code.
  return reason.empty() ? "Error " + std::to_string(code) : reason;
}

}  // namespace platform
