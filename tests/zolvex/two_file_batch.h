#pragma once
// The batch the ESC tests stop at each poll: two tones of two frames each,
// in/a.wav (10 Hz) and in/b.wav (9 Hz), and an older copy of b's in out/.

#include <string>
#include <vector>

#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/recordings.h"

namespace analyser_e2e {

struct TwoFileBatch {
  std::string a, b;  // the inputs' bytes
};

inline TwoFileBatch LayOutTwoFileBatch(const AnalyserFolder& folder, const std::string& older_copy) {
  folder.MakeDir("in");
  folder.MakeDir("out");
  const TwoFileBatch batch{Tone(FramesBytes(2), 10), Tone(FramesBytes(2), 9)};
  folder.Write("in/a.wav", batch.a);
  folder.Write("in/b.wav", batch.b);
  folder.Write("out/b.vsa", older_copy);
  return batch;
}

inline const std::vector<std::string> kTwoFileBatchArgs{"in/*", "out", "120"};

// Standard input that has ESC read at poll `poll` (from 1): other keys first.
inline std::string EscapeAtPollKeys(size_t poll) { return std::string(poll - 1, 'x') + "\x1b"; }

}  // namespace analyser_e2e
