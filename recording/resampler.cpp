/*
 * Runs one libsoxr stream: Start creates it, Process feeds it blocks and Flush ends the input and
 * collects the tail. Start must succeed first and Flush comes last. Both feed through Drain, which
 * appends to the caller's vector.
 */
#include "recording/resampler.h"

#include "kit/wave_format.h"

namespace recording {

namespace {
constexpr size_t kSlack = 64;  // output room beyond the ratio's share
}  // namespace

Resampler::~Resampler() {
  if (soxr_ != nullptr) soxr_delete(soxr_);
}

bool Resampler::Start(double input_rate, std::string& reason) {
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, SOXR_LINEAR_PHASE);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  soxr_error_t error = nullptr;
  soxr_ = soxr_create(input_rate, kit::kCanonicalRate, 1, &error, &io, &quality, &runtime);
  if (error != nullptr) {
    reason = std::string("cannot resample: ") + error;
    return false;
  }
  ratio_ = kit::kCanonicalRate / input_rate;
  return true;
}

// Feeds the input (none: the end) and takes output until libsoxr has no more for now.
bool Resampler::Drain(const double* in, size_t count, std::vector<double>& out,
                      std::string& reason) {
  // From 44100 Hz the ratio is 0.25, so 4096 samples get room for 1024 + 64 = 1088; a flush gets
  // 64 at a time.
  const size_t room = static_cast<size_t>(static_cast<double>(count) * ratio_) + kSlack;
  for (;;) {
    const size_t at = out.size();
    out.resize(at + room);
    size_t used = 0, made = 0;
    const soxr_error_t error = soxr_process(soxr_, in, count, in == nullptr ? nullptr : &used,
                                            out.data() + at, room, &made);
    out.resize(at + made);
    if (error != nullptr) {
      reason = std::string("cannot resample: ") + error;
      return false;
    }
    if (in != nullptr) in += used;
    count -= used;
    // A full buffer may mean more output is waiting, so only a short one with all input used ends
    // the loop.
    if (made < room && count == 0) return true;
  }
}

bool Resampler::Process(const double* in, size_t count, std::vector<double>& out,
                        std::string& reason) {
  // An empty block stops here, since its pointer may be null, which Drain passes on as the end of
  // input.
  return count == 0 || Drain(in, count, out, reason);
}

bool Resampler::Flush(std::vector<double>& out, std::string& reason) {
  return Drain(nullptr, 0, out, reason);
}

}  // namespace recording
