/*
 * Console output, beeps and the two ways a run ends early. PollEscape returns at once when no key
 * is waiting and ends the run on ESC; FatalExit reports, beeps and waits for a key. Both read the
 * settings stored by ConfigureKit and end the process with code 0.
 */
#include "kit/console_kit.h"

#include <cstdint>

#include "kit/short_text.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/path_text.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/speaker.h"

namespace kit {

namespace {

constexpr unsigned kBeepHertz = 800;
constexpr unsigned kToneMilliseconds = 100;
constexpr unsigned kSilenceMilliseconds = 100;
constexpr int kBeepsPerAlarm = 3;
constexpr uint8_t kAbortKey = 27;

KitSettings settings;

void WriteLine(const std::string& text) { platform::ConsoleWriteLine(ShortText(text)); }

}  // namespace

std::string CommandLineEcho() {
  return "You typed: " + platform::Argument(0) + " " + platform::Argument(1) + " " +
         platform::Argument(2) + " " + platform::Argument(3);
}

void ConfigureKit(const KitSettings& program_settings) { settings = program_settings; }

bool IsDirectory(const std::string& path) {
  std::string directory = path;
  // With '/' as separator, "out" and "out/" are both queried as "out/.", an entry a plain file
  // does not have.
  platform::RemoveTrailingSeparators(directory);
  directory += platform::kPathSeparator;
  directory += '.';
  return (platform::FileAttributes(directory) & platform::kDirectoryAttribute) != 0;
}

void Beep() {
  if (!platform::SpeakerAudible()) return;
  platform::SpeakerOn(kBeepHertz);
  platform::DelayMilliseconds(kToneMilliseconds);
  platform::SpeakerOff();
  platform::DelayMilliseconds(kSilenceMilliseconds);
}

void Alarm() {
  // Holds the caller for 3 x (100 + 100) = 600 ms when the speaker is audible.
  for (int beep = 0; beep < kBeepsPerAlarm; ++beep) Beep();
}

void WaitForKey() {
  uint8_t code;
  platform::ReadKeyCode(code);
}

void PollEscape() {
  if (!platform::KeyWaiting()) return;
  uint8_t code;
  // One waiting key is read per call, and any but ESC is dropped.
  if (!platform::ReadKeyCode(code) || code != kAbortKey) return;
  Alarm();
  WriteLine("");
  WriteLine("");
  WriteLine("Program halted by user.");
  WriteLine("");
  // The last step before the process ends; null means there is nothing to release.
  if (settings.abort_release != nullptr) settings.abort_release();
  platform::EndProcess(0);
}

void FatalExit(const std::string& message) {
  WriteLine(message);
  WriteLine("");
  if (settings.echo_command_line) {
    WriteLine(CommandLineEcho());
    WriteLine("");
  } else {
    WriteLine("");
  }
  WriteLine("Press any key to exit program...");
  Alarm();
  WaitForKey();
  platform::EndProcess(0);
}

}  // namespace kit
