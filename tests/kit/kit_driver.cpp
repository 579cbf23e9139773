// Test-only program: runs one plan of console-kit calls so that tests can
// watch a real process (its output, exit code and terminal). The plan comes
// from the environment so that the arguments stay free for the echo:
//   KIT_DRIVER_PLAN     poll N | poll-until-abort | codes N | wait | wait-return
//                       | wait-overflow | fatal | fatal-echo | clear
//   KIT_DRIVER_MESSAGE  the FatalExit message
// Marks for the test go to standard error: "ready" once the process is set up,
// "released" from AbortRelease, and what a plan reports when it returns.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/console_kit.h"
#include "kit/real6.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/speaker.h"

namespace {

constexpr int kPollGiveUpMilliseconds = 10000;

void Mark(const std::string& text) {
  const std::string line = text + "\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

void ReleaseForTest() { Mark("released"); }

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

int Count(const std::string& plan, const std::string& name) {
  return std::atoi(plan.c_str() + name.size());
}

bool Starts(const std::string& plan, const std::string& name) { return plan.rfind(name, 0) == 0; }

void PollUntilAbort() {
  for (int waited = 0; waited < kPollGiveUpMilliseconds; ++waited) {
    kit::PollEscape();
    platform::DelayMilliseconds(1);
  }
  Mark("no abort");
  platform::EndProcess(3);
}

void ReportCodes(int count) {
  for (int i = 0; i < count; ++i) {
    uint8_t code;
    Mark(platform::ReadKeyCode(code) ? std::to_string(code) : "end");
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::StartProcess(argc, argv);
  const std::string plan = Environment("KIT_DRIVER_PLAN");
  kit::ConfigureKit({ReleaseForTest, plan == "fatal-echo"});
  Mark("ready");
  if (Starts(plan, "poll-until-abort")) PollUntilAbort();
  if (Starts(plan, "poll ")) {
    for (int i = Count(plan, "poll "); i > 0; --i) kit::PollEscape();
    Mark("polls done");
  }
  if (Starts(plan, "codes ")) ReportCodes(Count(plan, "codes "));
  if (Starts(plan, "fatal")) kit::FatalExit(Environment("KIT_DRIVER_MESSAGE"));
  if (plan == "clear") platform::ConsoleClearScreen();
  if (Starts(plan, "wait")) {
    kit::WaitForKey();
    Mark("key taken");
  }
  if (plan == "wait-overflow") kit::StoreExtended(1e39L);
  if (plan == "wait-return") return 0;
  platform::EndProcess(0);
}
