#pragma once
// The marked copy of a long input, its bytes copied while pass 1 analyses
// it: a thread of its own copies the input whole, as it is, to a numbered
// temporary file beside the copy. At pass 2 the copy is completed in place
// of being written when the input, read again, holds the bytes copied
// wherever the copy keeps them: only its marked blocks are written then,
// each marked from the input as it is then, as pass 2 marks it. Writes to
// one file go no faster side by side, so on a copy of its own, beside
// pass 1, most of pass 2 costs nothing.

#include <cstdint>
#include <string>
#include <thread>

#include "analysis/copy_made_ahead.h"
#include "platform/raw_file.h"
#include "platform/whole_file.h"

namespace analysis {

// Inputs from this size on (some three minutes) are worth a thread.
constexpr uint64_t kCopyBehindBytes = uint64_t(8) << 20;
// Marked blocks that follow one another are read and written at once, this
// many at most.
constexpr uint16_t kMarkedRunBlocks = 16;

template <class A>
class CopyBehind : public CopyMadeAhead {
 public:
  // Starts copying in_path beside out_path.
  CopyBehind(std::string in_path, std::string out_path);
  ~CopyBehind() override;
  CopyBehind(const CopyBehind&) = delete;
  CopyBehind& operator=(const CopyBehind&) = delete;

  // Waits for the copying; true when the input was copied whole.
  bool AwaitCopy();
  bool Complete(const platform::RawFile& in, const std::string& out_path, const uint16_t* tremor_track,
                uint16_t frame_count, uint16_t threshold_index) override;
  platform::WholeFile& File() override { return file_; }

 private:
  void CopyWhole();

  const std::string in_path_, out_path_;
  platform::WholeFile file_;
  uint64_t copied_ = 0;  // bytes
  bool whole_ = false;
  std::thread thread_;
};

}  // namespace analysis
