#pragma once

#include <cstdint>

namespace platform {

// A code taken from the keyboard and kept for the next read: the second
// code of an extended key, or a byte looked at ahead.
class PendingCode {
 public:
  void Set(uint8_t code) { code_ = code; }
  bool Waiting() const { return code_ >= 0; }
  bool Take(uint8_t& code) {
    if (!Waiting()) return false;
    code = static_cast<uint8_t>(code_);
    code_ = -1;
    return true;
  }

 private:
  int code_ = -1;
};

// What the keyboard has given that the program has not yet read.
struct KeyboardInput {
  PendingCode looked_ahead;  // a byte taken from the input but not yet used
  PendingCode scan_code;     // second code of an extended key
  bool at_end = false;
};

}  // namespace platform
