/*
 * Produces the marked copy under its final name, either by committing one made ahead or by running
 * pass 2 into a new whole file. The copy made ahead is tried first and must match this input,
 * path, track and threshold. Otherwise the input is rewound and copied from its start. Commit
 * comes last on both roads, and the input is closed on every return.
 */
#include "analysis/marked_copy_file.h"

#include "kit/arith.h"
#include "platform/whole_file.h"

namespace analysis {

template <class A>
CopyOutcome WriteMarkedCopyFile(platform::RawFile& in, const std::string& out_path,
                                AnalysisBuffers& buffers, uint16_t frame_count,
                                uint16_t threshold_index, const PassHooks& hooks,
                                std::unique_ptr<CopyMadeAhead> ahead) {
  if (ahead && ahead->Complete(in, out_path, buffers.tremor_track, frame_count, threshold_index)) {
    in.Close();
    // The polls of pass 2, one per block, as the copy written here would have them.
    for (uint16_t block = 0; block < frame_count && hooks.after_step; ++block) hooks.after_step();
    if (!ahead->File().Commit()) return {CopyStep::kCreate, ahead->File().Reason()};
    return {};
  }
  // The check may have moved the position.
  if (ahead && !in.Rewind()) {
    in.Close();
    return {CopyStep::kRead, in.ErrorText()};
  }
  // The rejected copy is let go before a new one is created for the same path.
  ahead.reset();
  platform::WholeFile copy;
  if (!copy.Create(out_path)) {
    in.Close();
    return {CopyStep::kCreate, copy.Reason()};
  }
  // Close counts as part of the writing, since a write error may show only there; it is skipped
  // when pass 2 has already failed.
  const bool copied = RunPass2<A>(in, copy.File(), buffers, frame_count, threshold_index, hooks) &&
                      copy.File().Close();
  in.Close();
  if (!copied) {
    // A failed input is reported ahead of the copy's own reason, because it also makes RunPass2
    // return false. The reason is taken before Abandon discards the copy.
    const CopyOutcome outcome = in.Failed() ? CopyOutcome{CopyStep::kRead, in.ErrorText()}
                                            : CopyOutcome{CopyStep::kWrite, copy.Reason()};
    copy.Abandon();
    return outcome;
  }
  // What stands under the copy's name can still refuse it (a directory).
  if (!copy.Commit()) return {CopyStep::kCreate, copy.Reason()};
  return {};
}

template CopyOutcome WriteMarkedCopyFile<kit::HardArith>(platform::RawFile&, const std::string&,
                                                         AnalysisBuffers&, uint16_t, uint16_t,
                                                         const PassHooks&, std::unique_ptr<CopyMadeAhead>);
template CopyOutcome WriteMarkedCopyFile<kit::SoftArith>(platform::RawFile&, const std::string&,
                                                         AnalysisBuffers&, uint16_t, uint16_t,
                                                         const PassHooks&, std::unique_ptr<CopyMadeAhead>);

}  // namespace analysis
