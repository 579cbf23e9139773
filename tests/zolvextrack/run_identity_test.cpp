// zolvextrack's run against the analysers and against itself: its marked
// copies are the analysers' copies byte for byte, and files done side by
// side give every byte files done one by one give.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/analysis/test_signal.h"
#include "tests/analysis/wave_bytes.h"
#include "tests/platform/temp_directory.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/recordings.h"
#include "tests/zolvextrack/track_process.h"
#include "zolvex/out_name.h"

namespace track_test {
namespace {

using analyser_e2e::FramesBytes;

// Bytes in one second of sound: 11025 samples of two bytes, 22050 in all.
constexpr size_t kSecond = 2 * 11025;

struct Recording {
  std::string name;
  std::string bytes;
};

// Names whose stems differ, as the analyser names its copies by the stem.
std::vector<Recording> MixedCorpus() {
  // Takes a length in bytes but mixes whole samples, so an odd length loses its last byte: 5 *
  // kSecond + 3 is 110253 bytes, which asks for 55126 samples.
  const auto voice = [](size_t bytes, uint32_t seed) {
    return analysis::SampleBytes(
        analysis::Mix(bytes / 2, {{10.0, 6000}, {9.4, 3000, 1.0}, {180.0, 2500}}, 800, seed));
  };
  // Lengths run from 100 bytes to 70 seconds, with some that end between frames. Only
  // canonical.wav is given a WAVE header; three.wav and ten.wav are bare samples despite their
  // names, and "samples" has no extension at all.
  return {
      {"tiny.raw", analysis::NoiseBytes(100, 1)},
      {"one.raw", voice(FramesBytes(1), 2)},
      {"odd.raw", analysis::NoiseBytes(FramesBytes(3) + 1001, 3)},
      {"three.wav", voice(3 * kSecond, 4)},
      {"ten.wav", voice(10 * kSecond, 5)},
      {"seventy.raw", voice(70 * kSecond, 6)},
      {"canonical.wav", analysis::Wave(analysis::FormatBody(1, 1, 11025, 16), voice(4 * kSecond, 7))},
      {"samples", voice(5 * kSecond + 3, 8)},
  };
}

// Anything but "sw" selects the kZolvex build, so a new arithmetic needs its own branch here.
const analyser_e2e::Build& BuildOf(const std::string& arithmetic) {
  return arithmetic == "sw" ? analyser_e2e::kZolvexSw : analyser_e2e::kZolvex;
}

TEST(TrackRun, MarkedCopiesAreTheAnalysersCopies) {
  const std::vector<Recording> corpus = MixedCorpus();
  for (const std::string arithmetic : {"hw", "sw"}) {
    for (const std::string threshold : {"80%", "100"}) {
      SCOPED_TRACE(arithmetic + " " + threshold);
      // Made anew for each pair of arithmetic and threshold, so no copy from an earlier pair can
      // stand in for one that was not written.
      analyser_e2e::AnalyserFolder folder(BuildOf(arithmetic));
      for (const char* dir : {"in", "out", "tracks", "marked"}) folder.MakeDir(dir);
      std::vector<std::string> args = {"-a", arithmetic, "-t",       threshold,
                                       "-o", "tracks",   "--marked", "marked"};
      for (const Recording& r : corpus) {
        folder.Write("in/" + r.name, r.bytes);
        args.push_back("in/" + r.name);
      }
      ASSERT_EQ(folder.Run({"in/*", "out", threshold}).exit_code, 0);
      const TrackOutcome run = RunTrack(folder.path(), args);
      ASSERT_EQ(run.exit_code, 0) << run.err;
      for (const Recording& r : corpus) {
        SCOPED_TRACE(r.name);
        // The stem ends at the last dot, and a name without one is its own stem: "three.wav" gives
        // three.vsa and "samples" gives samples.vsa.
        const std::string stem =
            r.name.substr(0, r.name.rfind('.') == std::string::npos ? r.name.size() : r.name.rfind('.'));
        const std::string copy = folder.Read("marked/" + stem + ".vsa");
        // Marking keeps the length, and checking it against the input stops two equally short
        // copies from passing as equal.
        EXPECT_EQ(copy.size(), r.bytes.size());
        // Compared inside EXPECT_TRUE so that a failure does not print whole recordings.
        EXPECT_TRUE(copy == folder.Read("out/" + zolvex::OutName(r.name))) << "the copies differ";
      }
    }
  }
}

// Every file below `dir` by its path under it, with its bytes.
std::map<std::string, std::string> Contents(const std::string& dir) {
  // Keys are relative to `dir`, so two output folders with different names can be compared
  // directly. Folders are left out, which also skips the one standing at clip5.vsa.
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    contents[std::filesystem::relative(entry.path(), dir).string()] =
        std::string(std::istreambuf_iterator<char>(file), {});
  }
  return contents;
}

// With failures among them, told in their place: a missing file, a folder,
// a name an earlier FILE has, and an output that cannot be written.
TEST(TrackRun, FilesSideBySideGiveWhatFilesOneByOneGive) {
  TempDirectory dir;
  std::vector<std::string> files;
  std::filesystem::create_directories(dir / "in/again");
  for (const Recording& r : MixedCorpus()) {
    dir.Write("in/" + r.name, r.bytes);
    files.push_back("in/" + r.name);
  }
  // Shares its file name with in/odd.raw, which comes earlier in the list, so without kept folders
  // both would write odd.raw.track.csv.
  dir.Write("in/again/odd.raw", analysis::NoiseBytes(FramesBytes(2), 9));
  for (size_t k = 0; k < 12; ++k) {
    const std::string name = "in/clip" + std::to_string(k) + ".raw";
    dir.Write(name, analysis::NoiseBytes(FramesBytes(1 + k % 5) + k, 20 + uint32_t(k)));
    // Inserting at k puts clip0 to clip11 in order before the corpus. Their lengths cycle through
    // one to five frames plus k bytes, so files done side by side finish at different times.
    files.insert(files.begin() + long(k), name);
  }
  // The order becomes clip0, clip1, clip2, the missing file, clip3, clip4, clip5, the folder,
  // clip6 and so on, which puts failures between recordings that succeed.
  files.insert(files.begin() + 3, "in/missing.raw");
  files.insert(files.begin() + 7, "in/again");
  files.push_back("in/again/odd.raw");
  for (const std::string format : {"csv", "json"}) {
    for (const std::string arithmetic : {"hw", "sw"}) {
      SCOPED_TRACE(format + " " + arithmetic);
      std::map<std::string, std::string> first;
      TrackOutcome one_by_one;
      // "1" has to come first: its pass fills `first` and `one_by_one`, which the pass with 15
      // jobs is compared with.
      for (const std::string jobs : {"1", "15"}) {
        const std::string out = "out" + jobs + format + arithmetic;
        std::filesystem::create_directories(dir / (out + "/tracks"));
        std::filesystem::create_directories(dir / (out + "/marked/clip5.vsa"));  // a folder stands there
        std::vector<std::string> args = {"-j",        jobs,
                                         "-a",        arithmetic,
                                         "--format",  format,
                                         "-o",        out + "/tracks",
                                         "--marked",  out + "/marked",
                                         "--summary", out + "/all"};
        args.insert(args.end(), files.begin(), files.end());
        const TrackOutcome run = RunTrack(dir.path(), args);
        EXPECT_EQ(run.exit_code, 1);
        if (jobs == "1") {
          one_by_one = run;
          first = Contents(dir / out);
          EXPECT_NE(run.err.find("in/missing.raw: cannot open"), std::string::npos) << run.err;
          EXPECT_NE(run.err.find("in/again/odd.raw: " + out + "/tracks/odd.raw.track." + format +
                                 " was already written for another FILE; skipped\n"),
                    std::string::npos)
              << run.err;
          // The folder made at clip5.vsa blocks this marked copy, and that alone makes clip5.raw
          // count as failed.
          EXPECT_NE(run.err.find("in/clip5.raw: cannot create " + out + "/marked/clip5.vsa"),
                    std::string::npos)
              << run.err;
          // 23 FILEs are given: 8 from the corpus, 12 clips and 3 added failures. With clip5
          // failing as well, 19 are done and 4 failed.
          EXPECT_NE(run.err.find("zolvextrack: 19 recordings done, 4 failed\n"), std::string::npos)
              << run.err;
          continue;
        }
        // Compared unchanged, so the summary lines must keep the order of the FILEs whichever job
        // ends first.
        EXPECT_EQ(run.out, one_by_one.out);
        // The outputs' folders differ by name only.
        std::string err = run.err;
        // Turns "out15csvhw" into "out1csvhw". The replacement does not contain the text searched
        // for, so the loop ends.
        for (size_t at; (at = err.find(out)) != std::string::npos;)
          err.replace(at, out.size(), "out1" + format + arithmetic);
        EXPECT_EQ(err, one_by_one.err);
        const std::map<std::string, std::string> side_by_side = Contents(dir / out);
        // Equal counts, together with each name of the first run being found in the second, prove
        // that neither run made a file the other lacks.
        ASSERT_EQ(side_by_side.size(), first.size());
        for (const auto& [name, bytes] : first) {
          // Stops the test here if the name is absent, as at() below would throw.
          ASSERT_EQ(side_by_side.count(name), 1u) << name;
          EXPECT_TRUE(side_by_side.at(name) == bytes) << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace track_test
