#pragma once
// A marked copy made, or begun, before its pass 2, under a temporary name
// or none: pass 2 gives it the copy's name in place of writing one where it
// is, or can be made, that pass 2's very copy.

#include <cstdint>
#include <string>

#include "platform/raw_file.h"
#include "platform/whole_file.h"

namespace analysis {

class CopyMadeAhead {
 public:
  virtual ~CopyMadeAhead() = default;
  // Makes it the copy pass 2 would write now of `in` (open from its start)
  // with this track into out_path, if it can; false when it cannot, `in`
  // then maybe moved on.
  virtual bool Complete(const platform::RawFile& in, const std::string& out_path, const uint16_t* tremor_track,
                        uint16_t frame_count, uint16_t threshold_index) = 0;
  // The copy, to be given its name (Commit) or dropped.
  virtual platform::WholeFile& File() = 0;
};

}  // namespace analysis
