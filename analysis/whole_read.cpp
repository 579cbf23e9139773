/*
 * Reads up to one byte past the limit; a longer or failing input is rewound.
 */
#include "analysis/whole_read.h"

namespace analysis {

bool WholeRead::Read(platform::RawFile& in) {
  delivered_ = in.Read(samples_.data(), kWholeReadBytes + 1);
  if (delivered_ <= kWholeReadBytes && !in.Failed()) return true;
  in.Rewind();
  return false;
}

}  // namespace analysis
