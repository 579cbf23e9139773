#pragma once

#include <cerrno>

namespace platform {

// Calls `call` again for as long as a signal interrupts it (result < 0, EINTR).
template <typename Call>
auto RetryInterrupted(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace platform
