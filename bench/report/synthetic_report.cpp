// A report of COUNT made-up recordings, for the page's bench and its
// screenshots: varied figures, names and notices, one real plot copied for
// every row.
//   synthetic_report DIR COUNT

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/whole_file.h"
#include "tables/summary.h"
#include "zolvextrack/plot.h"
#include "zolvextrack/report.h"

namespace {

using namespace zolvextrack;

// Draws an index and a level per frame, the index in a statement of its own because the last flag
// depends on it: 31 sets it, 30 does not. The third field is false for frames 0, 3, 6 and so on.
analysis::FileTrack MadeUpTrack(std::mt19937& random, size_t frames) {
  analysis::FileTrack track;
  track.threshold = {true, 80, 0};
  std::uniform_int_distribution<int> index(0, 40), level(0, 20000);
  for (size_t k = 0; k < frames; ++k) {
    const auto tremor = static_cast<uint16_t>(index(random));
    track.frames.push_back({tremor, static_cast<uint16_t>(level(random)), k % 3 != 0, tremor > 30});
  }
  track.stats = {40, 0, static_cast<uint16_t>(index(random)), 30};
  return track;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: synthetic_report DIR COUNT\n");
    return 2;
  }
  const std::string dir = argv[1];
  // Text that is not a number gives 0, and so a report with no recordings.
  const size_t count = std::strtoul(argv[2], nullptr, 10);
  // The fixed seed makes repeated runs of one build with the same COUNT draw the same figures, so
  // pages can be compared.
  std::mt19937 random(20261224);
  // Lies beside the report directory, not in it: DIR "out" gives "out.plot.svg". It is written
  // before WriteReport, since every recording names it as its plot.
  const std::string plot_path = dir + ".plot.svg";
  const std::string plot = TrackPlotSvg("made-up.wav", MadeUpTrack(random, 120));
  std::string reason;
  if (!platform::WriteWholeFile(plot_path, {{plot.data(), plot.size()}}, reason)) {
    std::fprintf(stderr, "synthetic_report: %s: %s\n", plot_path.c_str(), reason.c_str());
    return 1;
  }
  // The draw below takes random() % 7, which must match the number of entries here.
  const char* notices[] = {"", "", "", "", "Note: header says 44100 Hz, 2 channels, 16-bit PCM; analysed as 11025 Hz "
                                           "mono 16-bit samples from the first byte; convert it with zolvexprep.",
                           "", "Note: header says 8000 Hz, 1 channel, 16-bit PCM; analysed as 11025 Hz mono 16-bit "
                               "samples from the first byte; convert it with zolvexprep."};
  std::vector<ReportRecording> recordings;
  for (size_t k = 0; k < count; ++k) {
    analysis::FileTrack track = MadeUpTrack(random, 1 + random() % 400);
    // Both ends are included: spread(15, 35) adds 0..20 to 15. Equal ends give a modulus of 1 and
    // return that value.
    const auto spread = [&](int low, int high) { return static_cast<uint16_t>(low + random() % (high - low + 1)); };
    const uint16_t lowest = spread(0, 20), highest = spread(lowest, 40);
    // Replaces the figures from MadeUpTrack so that lowest <= third figure <= highest holds within
    // a row; they are not derived from the frames.
    track.stats = {highest, lowest, spread(lowest, highest), spread(15, 35)};
    const uint64_t samples = (track.frames.size() + 3) * 2048 + random() % 2048;
    // Speakers repeat after 97 but take numbers do not, so names stay distinct: k = 100 gives
    // speaker3/take100.wav.
    const std::string name = "corpus/speaker" + std::to_string(k % 97) + "/take" + std::to_string(k) + ".wav";
    recordings.push_back({{name, tables::TrackArithmetic::kHardware, tables::CountFrames(track), track.stats, samples,
                           notices[random() % 7]},
                          plot_path, name + ".track.csv", "", ""});
  }
  // The recordings exist in name only, so there are no input files to list for the claims.
  const std::vector<std::string> inputs;
  kit::OutputClaims claims(inputs);
  if (!WriteReport(dir, {"zolvextrack " VSA_VERSION, "hw", "80%", ReportTimeNow()}, recordings, claims, reason)) {
    std::fprintf(stderr, "synthetic_report: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
