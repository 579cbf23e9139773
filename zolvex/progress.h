#pragma once
// The progress text of pass 1, rewritten in place once per frame.

#include <cstdint>
#include <string>

namespace zolvex {

struct ProgressLine {
  std::string text;  // ProgressText: what ShowProgress last wrote for this file
};

// "   " 4 x (FrameCount + 3) " of " size div 1024 " K... "
std::string ProgressText(uint16_t frame_count, uint64_t file_size);

void ClearProgress(ProgressLine& progress);
void ShowProgress(ProgressLine& progress, uint16_t frame_count, uint64_t file_size);
// One backspace per character of the last text: the cursor stands where it
// began, and the next line written covers it.
void BackOverProgress(const ProgressLine& progress);

}  // namespace zolvex
