#pragma once
// One channel to 11025 Hz with libsoxr: very high quality, linear phase and
// one thread, so the same input gives the same samples on every run.

#include <soxr.h>

#include <cstddef>
#include <string>
#include <vector>

namespace recording {

class Resampler {
 public:
  Resampler() = default;
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;
  ~Resampler();

  // False with libsoxr's reason.
  bool Start(double input_rate, std::string& reason);
  // The output for these input samples, appended to `out`; false with
  // libsoxr's reason.
  bool Process(const double* in, size_t count, std::vector<double>& out, std::string& reason);
  // What the filter still holds once the input has ended.
  bool Flush(std::vector<double>& out, std::string& reason);

 private:
  bool Drain(const double* in, size_t count, std::vector<double>& out, std::string& reason);

  soxr_t soxr_ = nullptr;
  double ratio_ = 1.0;
};

}  // namespace recording
