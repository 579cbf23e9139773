#include "zolvex/progress.h"

#include "platform/console.h"

namespace zolvex {

std::string ProgressText(uint16_t frame_count, uint64_t file_size) {
  const uint64_t figure = 4 * (static_cast<uint64_t>(frame_count) + 3);
  return "   " + std::to_string(figure) + " of " + std::to_string(file_size / 1024) + " K... ";
}

void ClearProgress(ProgressLine& progress) { progress.text.clear(); }

void ShowProgress(ProgressLine& progress, uint16_t frame_count, uint64_t file_size) {
  BackOverProgress(progress);
  progress.text = ProgressText(frame_count, file_size);
  platform::ConsoleWrite(progress.text);
}

void BackOverProgress(const ProgressLine& progress) {
  platform::ConsoleWrite(std::string(progress.text.size(), '\b'));
}

}  // namespace zolvex
