#pragma once
// A pseudo-terminal for a program under test: after fork the child makes it
// its controlling terminal, keyboard and console; the test types into it,
// reads what the program wrote and watches the terminal's mode. Output
// processing is off, so bytes arrive exactly as the program wrote them.

#include <termios.h>

#include <string>

namespace test_support {

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool IsOpen() const { return master_ >= 0; }
  // In the child: a session of its own on this terminal, standard input and
  // output both the terminal.
  void AttachAsConsole() const;

  void Type(const std::string& bytes) const;
  // Appends what arrives within `milliseconds`; false when nothing did.
  bool ReadFor(int milliseconds, std::string& into) const;
  // Appends until the terminal has stayed silent for `milliseconds`.
  void ReadUntilSilent(int milliseconds, std::string& into) const;

  struct termios Mode() const;  // the terminal's mode right now
  const struct termios& ModeBefore() const { return mode_before_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  struct termios mode_before_ {};
};

bool SameMode(const struct termios& a, const struct termios& b);

}  // namespace test_support
