#pragma once
// A marked copy written ahead of its input's turn, on a worker, without a
// name where the system allows (else under a numbered temporary one), so that
// the workers' creations do not hold up the renames of the batch's own
// thread in the same folder: at the turn it takes its name in place of pass 2
// when the input still holds the very bytes it was made from and the
// turn's pass 1 gave the same track. Pass 2 is a function of those bytes,
// the track, the frame count and the threshold index alone, so the copy is
// then the one pass 2 would write there and then. The creation of files,
// the costly part of a copy of a short input, so leaves the batch's own
// thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/copy_made_ahead.h"
#include "analysis/frame_engine.h"
#include "analysis/level_statistics.h"
#include "platform/raw_file.h"
#include "platform/whole_file.h"

namespace analysis {

class ReadyCopy : public CopyMadeAhead {
 public:
  // Pass 2 of the whole input `bytes`, whose `frame_count` frames have these
  // figures, with the file statistics for `threshold`, written beside
  // out_path, to take its name later; null when it could not be.
  template <class A>
  static std::unique_ptr<ReadyCopy> Make(const char* bytes, size_t size, const FrameFigures* figures,
                                         uint16_t frame_count, const std::string& out_path,
                                         const Threshold& threshold);

  // True when `in` holds exactly the bytes the copy was made from, and the
  // turn's pass 2 would go to out_path with this track.
  bool Complete(const platform::RawFile& in, const std::string& out_path, const uint16_t* tremor_track,
                uint16_t frame_count, uint16_t threshold_index) override;
  platform::WholeFile& File() override { return file_; }

 private:
  std::vector<char> bytes_;
  std::vector<uint16_t> tremor_track_;  // as pass 2 takes it, after the statistics
  uint16_t threshold_index_ = 0;
  std::string out_path_;
  platform::WholeFile file_;
};

}  // namespace analysis
