#include "kalimbo/sweep.h"

#include "kalimbo/tone_ahead.h"
#include "kalimbo/tone_file.h"
#include "kit/arith.h"
#include "kit/console_kit.h"
#include "kit/file_problem.h"
#include "kit/real_text.h"
#include "platform/console.h"
#include "platform/processors.h"

namespace kalimbo {

namespace {

using W = kit::SoftArith::Work;

void ShowStep(uint16_t half_hz_step) {
  const W hertz = W(unsigned{half_hz_step}) / W(2.0);
  platform::ConsoleWriteLine(kit::ScientificText(hertz.real()) + " Hz...");
}

// Control characters of a name are shown as '?', so a name can neither add a
// line nor drive the terminal.
void WriteStepFile(const GeneratorRun& run, uint16_t half_hz_step, const tone::ToneSamples& samples) {
  const std::string name = ToneFileName(run.args.output_path, half_hz_step);
  const WriteResult result = WriteToneFile(name, run.header, samples);
  if (!result.ok) kit::TellFileProblem("Can't write", name, result.reason);
}

}  // namespace

void RunSweep(const GeneratorRun& run) {
  const uint16_t first = static_cast<uint16_t>(2 * run.args.start_freq);
  const uint16_t last = static_cast<uint16_t>(2 * run.args.end_freq);
  // One processor stays with the writer: it is the one that cannot wait.
  const unsigned processors = platform::UsableProcessors();
  ToneAhead ahead(first, last, processors > 1 ? processors - 1 : 1);
  for (unsigned step = first; step <= last; ++step) {
    const uint16_t half_hz_step = static_cast<uint16_t>(step);
    ShowStep(half_hz_step);
    WriteStepFile(run, half_hz_step, ahead.Next());
    kit::PollEscape();
  }
}

}  // namespace kalimbo
