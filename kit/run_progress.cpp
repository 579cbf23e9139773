/*
 * Keeps one line of standard error current by returning to its start and overwriting it. Show
 * drops a call that comes too soon after the last draw; Wipe blanks the line and clears the width,
 * so the next Show draws at once.
 */
#include "kit/run_progress.h"

#include <cmath>
#include <iostream>

namespace kit {
namespace {

// Before this the rate says little, and a short run needs no estimate.
constexpr double kSecondsBeforeEstimate = 3.0;
constexpr std::chrono::milliseconds kRedrawEvery{100};

}  // namespace

std::string TimeLeftText(double seconds) {
  const long long whole = std::llround(std::ceil(seconds));
  if (whole < 60) return "about " + std::to_string(whole) + " s left";
  // Rounds up again: 61 s gives (61 + 59) / 60 = 2 min, and 3541 s gives 60 minutes, shown as 1 h
  // 0 min.
  const long long minutes = (whole + 59) / 60;
  if (minutes < 60) return "about " + std::to_string(minutes) + " min left";
  return "about " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min left";
}

RunProgress::RunProgress(const char* tool, size_t total, bool shown) : tool_(tool), total_(total), shown_(shown) {}

void RunProgress::Show(size_t done, double share) {
  if (!shown_) return;
  const Clock::time_point now = Clock::now();
  if (drawn_width_ != 0 && now - drawn_at_ < kRedrawEvery) return;
  std::string line = std::string(tool_) + ": " + std::to_string(done) + " of " + std::to_string(total_) +
                     (total_ == 1 ? " recording" : " recordings") + " done";
  if (share > 0.0 && done < total_) line += ", " + std::to_string(static_cast<int>(share * 100.0)) + "% of the next";
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // Scales the mean time per finished recording by those left; done > 0 guards the division. 12 of
  // 600 after 6 s leaves 294 s.
  if (done > 0 && done < total_ && elapsed >= kSecondsBeforeEstimate)
    line += ", " + TimeLeftText(elapsed / static_cast<double>(done) * static_cast<double>(total_ - done));
  const size_t width = line.size();
  // Blanks cover the tail of a longer earlier line.
  if (width < drawn_width_) line += std::string(drawn_width_ - width, ' ');
  std::cerr << '\r' << line << std::flush;
  drawn_width_ = width < drawn_width_ ? drawn_width_ : width;
  drawn_at_ = now;
}

void RunProgress::Wipe() {
  if (drawn_width_ == 0) return;
  std::cerr << '\r' << std::string(drawn_width_, ' ') << '\r' << std::flush;
  drawn_width_ = 0;
}

}  // namespace kit
