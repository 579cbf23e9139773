#pragma once
// A tool's progress on standard error, for a terminal: one line rewritten
// in place ("zolvextrack: 12 of 600 recordings done, about 40 s left"), the
// share of a long recording under way when there is one ("0 of 1
// recordings done, 42% of the next"), the estimate once the run has taken a
// few seconds, and wiped before any other line is written and at the end.

#include <chrono>
#include <cstddef>
#include <string>

namespace kit {

// "about 40 s left", "about 3 min left", "about 1 h 5 min left"
std::string TimeLeftText(double seconds);

class RunProgress {
 public:
  // shown: false draws nothing at all.
  RunProgress(const char* tool, size_t total, bool shown);

  // Draws the line for `done` recordings and `share` (0 to 1) of the next,
  // at most a few times a second.
  void Show(size_t done, double share = 0.0);
  // Wipes the line, if one stands.
  void Wipe();

 private:
  using Clock = std::chrono::steady_clock;

  const char* const tool_;
  const size_t total_;
  const bool shown_;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point drawn_at_{};
  size_t drawn_width_ = 0;
};

}  // namespace kit
