#include "zolvex/progress.h"

#include "platform/console.h"

namespace zolvex {

std::string ProgressText(uint16_t frame_count, uint64_t file_size) {
  const uint64_t figure = 4 * (static_cast<uint64_t>(frame_count) + 3);
  return "   " + std::to_string(figure) + " of " + std::to_string(file_size / 1024) + " K... ";
}

void ClearProgress(ProgressLine& progress) { progress.text.clear(); }

namespace {
std::string Backspaces(const ProgressLine& progress) { return std::string(progress.text.size(), '\b'); }
}  // namespace

// One write per frame: the console gets the same bytes at a fraction of the cost.
void ShowProgress(ProgressLine& progress, uint16_t frame_count, uint64_t file_size) {
  std::string back_and_text = Backspaces(progress);
  progress.text = ProgressText(frame_count, file_size);
  platform::ConsoleWrite(back_and_text + progress.text);
}

void BackOverProgress(const ProgressLine& progress) { platform::ConsoleWrite(Backspaces(progress)); }

}  // namespace zolvex
