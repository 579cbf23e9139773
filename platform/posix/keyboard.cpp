#include "platform/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include "platform/keyboard_input.h"
#include "platform/posix/retry_interrupted.h"
#include "platform/terminal_mode.h"

namespace platform {

namespace {

constexpr uint8_t kEscape = 27;
// A lone ESC is told from the start of an escape sequence by the silence after it.
constexpr int kSequenceGapMilliseconds = 30;

KeyboardInput input;

bool InputReadable(int timeout_milliseconds) {
  struct pollfd keyboard {STDIN_FILENO, POLLIN, 0};
  return RetryInterrupted([&] { return ::poll(&keyboard, 1, timeout_milliseconds); }) > 0;
}

// Blocks for one byte; false at end of input or when the input fails.
bool ReadByte(uint8_t& byte) {
  if (input.looked_ahead.Take(byte)) return true;
  if (input.at_end) return false;
  const ssize_t got = RetryInterrupted([&] { return ::read(STDIN_FILENO, &byte, 1); });
  input.at_end = got != 1;
  return got == 1;
}

bool ReadByteWithin(int timeout_milliseconds, uint8_t& byte) {
  if (!input.looked_ahead.Waiting() && !InputReadable(timeout_milliseconds)) return false;
  return ReadByte(byte);
}

void LookAhead() {
  uint8_t byte;
  if (ReadByte(byte)) input.looked_ahead.Set(byte);
}

bool IsSequenceFinal(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// Reads the rest of an escape sequence after ESC and its first byte; the
// last byte read stands for the key. An ESC inside is the next key's.
uint8_t SequenceScanCode(uint8_t introducer) {
  uint8_t last = introducer;
  if (introducer != '[' && introducer != 'O') return last;
  bool first = true;
  uint8_t byte;
  while (ReadByteWithin(kSequenceGapMilliseconds, byte)) {
    if (byte == kEscape) {
      input.looked_ahead.Set(byte);
      break;
    }
    last = byte;
    if (introducer == 'O') break;
    // "ESC [ [ A": the Linux console's function keys carry a second '['
    if (IsSequenceFinal(byte) && !(first && byte == '[')) break;
    first = false;
  }
  return last;
}

uint8_t TerminalKeyCode(uint8_t first_byte) {
  uint8_t next;
  if (first_byte != kEscape || !ReadByteWithin(kSequenceGapMilliseconds, next)) return first_byte;
  if (next == kEscape) {
    input.looked_ahead.Set(next);
    return kEscape;
  }
  input.scan_code.Set(SequenceScanCode(next));
  return 0;
}

}  // namespace

bool KeyWaiting() {
  if (input.scan_code.Waiting() || input.looked_ahead.Waiting()) return true;
  if (input.at_end) return false;
  if (terminal::KeyboardIsTerminal() && !terminal::InForeground()) return false;
  if (!InputReadable(0)) return false;
  LookAhead();  // a readable input may hold nothing more (end of a file or pipe)
  return input.looked_ahead.Waiting();
}

bool ReadKeyCode(uint8_t& code) {
  if (input.scan_code.Take(code)) return true;
  uint8_t byte;
  if (!ReadByte(byte)) return false;
  code = terminal::KeyboardIsTerminal() ? TerminalKeyCode(byte) : byte;
  return true;
}

}  // namespace platform
