#include "platform/keyboard.h"

#include "platform/keyboard_input.h"
#include "platform/terminal_mode.h"
#include "platform/windows/windows_api.h"

namespace platform {

namespace {

constexpr uint8_t kEscape = 27;

KeyboardInput input;

HANDLE Keyboard() { return GetStdHandle(STD_INPUT_HANDLE); }

// --- a console: key-down events

bool IsModifierAlone(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

// A key that gives the program a code: not a release, not Shift or Ctrl by
// themselves, not a mouse, focus or window event.
bool IsKeyPress(const INPUT_RECORD& record) {
  return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
         !IsModifierAlone(record.Event.KeyEvent.wVirtualKeyCode);
}

bool ConsoleKeyWaiting() {
  INPUT_RECORD record;
  DWORD count;
  while (PeekConsoleInputA(Keyboard(), &record, 1, &count) && count == 1) {
    if (IsKeyPress(record)) return true;
    ReadConsoleInputA(Keyboard(), &record, 1, &count);  // dropped: no key
  }
  return false;
}

// ESC by its key, not its character; a key without a character is the
// extended key: 0 now, its scan code on the next read.
bool ConsoleKeyCode(uint8_t& code) {
  INPUT_RECORD record;
  DWORD count;
  do {
    if (!ReadConsoleInputA(Keyboard(), &record, 1, &count)) return false;
  } while (count != 1 || !IsKeyPress(record));
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  if (key.wVirtualKeyCode == VK_ESCAPE) {
    code = kEscape;
    return true;
  }
  code = static_cast<uint8_t>(key.uChar.AsciiChar);
  if (code == 0) input.scan_code.Set(static_cast<uint8_t>(key.wVirtualScanCode));
  return true;
}

// --- off a console: one byte per code

// A pipe says what it holds; a file or a device such as NUL answers a read
// at once. A pipe that cannot say (Wine's for a Unix pipe) is read like a file.
bool InputReadable() {
  if (GetFileType(Keyboard()) != FILE_TYPE_PIPE) return true;
  DWORD available = 0;
  if (PeekNamedPipe(Keyboard(), nullptr, 0, nullptr, &available, nullptr)) return available > 0;
  if (GetLastError() != ERROR_BROKEN_PIPE) return true;
  input.at_end = true;  // the writing end is closed and everything read
  return false;
}

bool ReadByte(uint8_t& byte) {
  if (input.looked_ahead.Take(byte)) return true;
  if (input.at_end) return false;
  DWORD got = 0;
  input.at_end = !ReadFile(Keyboard(), &byte, 1, &got, nullptr) || got != 1;
  return !input.at_end;
}

void LookAhead() {
  uint8_t byte;
  if (ReadByte(byte)) input.looked_ahead.Set(byte);
}

}  // namespace

bool KeyWaiting() {
  if (input.scan_code.Waiting() || input.looked_ahead.Waiting()) return true;
  if (terminal::KeyboardIsTerminal()) return ConsoleKeyWaiting();
  if (input.at_end || !InputReadable()) return false;
  LookAhead();  // a readable input may hold nothing more (end of a file)
  return input.looked_ahead.Waiting();
}

bool ReadKeyCode(uint8_t& code) {
  if (input.scan_code.Take(code)) return true;
  if (terminal::KeyboardIsTerminal()) return ConsoleKeyCode(code);
  return ReadByte(code);
}

}  // namespace platform
