// The fast pass 1 (frames on worker threads, precomputed probes, vector
// sums) and the kept marker tones must give exactly what the straightforward
// code gives: the same hooks in the same order, tracks, statistics and marks.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/frame_geometry.h"
#include "analysis/frame_pipeline.h"
#include "analysis/level_statistics.h"
#include "analysis/marked_copy.h"
#include "analysis/marked_copy_file.h"
#include "analysis/passes.h"
#include "analysis/reference.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/files_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

struct Pass1Result {
  uint16_t frames = 0;
  std::vector<uint16_t> tremor, level;
  std::string events;
};

template <class Run>
Pass1Result Pass1(const std::string& path, AnalysisBuffers& b, Run run) {
  Pass1Result result;
  PassHooks hooks;
  hooks.before_frame = [&](uint16_t frame) { result.events += "f" + std::to_string(frame); };
  hooks.after_step = [&] { result.events += "."; };
  platform::RawFile in;
  EXPECT_TRUE(in.OpenRead(path));
  result.frames = run(in, b, hooks);
  result.tremor.assign(b.tremor_track, b.tremor_track + result.frames);
  result.level.assign(b.level_track, b.level_track + result.frames);
  return result;
}

template <class A>
FileStats Statistics(Pass1Result pass, const Threshold& threshold) {
  return FileStatistics<A>(pass.frames, pass.tremor.data(), pass.level.data(), threshold);
}

template <class A>
void ExpectSame(const Pass1Result& fast, const Pass1Result& reference) {
  EXPECT_EQ(fast.frames, reference.frames);
  EXPECT_EQ(fast.events, reference.events);
  EXPECT_EQ(fast.tremor, reference.tremor);
  EXPECT_EQ(fast.level, reference.level);
  for (const Threshold& threshold : {Threshold{true, 80, 0}, Threshold{false, 0, 17}}) {
    const FileStats a = Statistics<A>(fast, threshold), r = Statistics<A>(reference, threshold);
    EXPECT_EQ(a.highest_index, r.highest_index);
    EXPECT_EQ(a.lowest_index, r.lowest_index);
    EXPECT_EQ(a.average_index, r.average_index);
    EXPECT_EQ(a.threshold_index, r.threshold_index);
  }
}

template <class A>
class FastPathTest : public FilesTest<A> {};
TYPED_TEST_SUITE(FastPathTest, Arithmetics, ArithmeticName);

TYPED_TEST(FastPathTest, Pass1EqualsTheStraightforwardLoop) {
  using A = TypeParam;
  AnalysisBuffers& b = this->owner_.get();
  struct Input {
    const char* name;
    std::string bytes;
  };
  const Input inputs[] = {
      {"short", NoiseBytes(16000, 31)},
      {"odd length", NoiseBytes(32768 + 9 * 4096 + 2049, 32)},
      {"speech-like", SampleBytes(Mix(16384 + 24 * 2048, {{9.4, 1200}, {170, 5000}, {420, 2500}},
                                      700.0, 33))},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    this->dir_.Write("in", input.bytes);
    const std::string path = this->dir_ / "in";
    const Pass1Result reference = Pass1(path, b, RunPass1Reference<A>);
    for (const Pass1Threads threads : {Pass1Threads::kEveryProcessor, Pass1Threads::kCallerOnly}) {
      ExpectSame<A>(Pass1(path, b,
                          [&](platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
                            return RunPass1<A>(in, buffers, hooks, threads);
                          }),
                    reference);
    }
    for (unsigned threads : {1u, 3u}) {
      ExpectSame<A>(Pass1(path, b,
                          [&](platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
                            return RunPass1OnThreads<A>(in, buffers, hooks, threads);
                          }),
                    reference);
    }
    // A pipeline with few slots wraps around its ring several times; one
    // without workers analyses every frame on the caller's thread.
    for (unsigned workers : {0u, 2u}) {
      FramePipeline<A> pipeline(SharedFrameEngine<A>(), workers);
      ExpectSame<A>(Pass1(path, b,
                          [&](platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
                            return pipeline.Run(in, buffers, hooks);
                          }),
                    reference);
    }
  }
}

// Callers on threads of their own, each with its own buffers and a pass
// of one or of several threads, all at once: each gets what the
// straightforward loop gives, as a library's callers on a thread pool do.
TYPED_TEST(FastPathTest, SeveralCallersAtOnceEachGetTheirOwnPass) {
  using A = TypeParam;
  std::vector<std::string> paths;
  std::vector<Pass1Result> references;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "in" + std::to_string(i);
    this->dir_.Write(name, NoiseBytes(32768 + (3 + 5 * i) * 4096 + i, 50 + i));
    paths.push_back(this->dir_ / name);
    references.push_back(Pass1(paths.back(), this->owner_.get(), RunPass1Reference<A>));
  }
  std::vector<Pass1Result> results(paths.size());
  std::vector<std::thread> callers;
  for (size_t i = 0; i < paths.size(); ++i) {
    callers.emplace_back([&, i] {
      WindowedBuffers<A> own;
      results[i] = Pass1(paths[i], own.get(), [&](platform::RawFile& in, AnalysisBuffers& b, const PassHooks& hooks) {
        return RunPass1OnThreads<A>(in, b, hooks, 1 + i % 3);
      });
    });
  }
  for (std::thread& caller : callers) caller.join();
  for (size_t i = 0; i < paths.size(); ++i) ExpectSame<A>(results[i], references[i]);
}

// A batch's inputs as read ahead and as found at their turn. The turn opens
// the other bytes under another name, so that what was read ahead does not
// depend on when the workers got to it. `copy_taken`: the copy made ahead
// is that turn's copy.
struct TurnCase {
  const char* name;
  std::string ahead, at_turn;
  bool has_turn;
  bool copy_taken;
};

std::vector<TurnCase> TurnCases() {
  const std::string voice =
      SampleBytes(Mix(16384 + 40 * 2048, {{9.8, 1500}, {150, 5000}, {300, 2000}}, 900.0, 41));
  const std::string clip = voice.substr(0, 32768 + 4 * 4096);
  std::string last_block_changed = clip, first_byte_changed = clip, middle_block_changed = clip;
  last_block_changed[32768 + 3 * 4096 + 10] ^= 1;
  // The last block of frame 2, inside frames 3 and 4, whose own last blocks
  // are unchanged: a loud swing near 11 Hz, which moves their indexes.
  for (size_t i = 0; i < 2048; ++i) {
    const int16_t sample = (i / 512) % 2 ? 30000 : -30000;
    std::memcpy(&middle_block_changed[32768 + 4096 + 2 * i], &sample, 2);
  }
  first_byte_changed[0] ^= 0x40;
  const std::string odd = NoiseBytes(32768 + 2 * 4096 + 2049, 42);
  // Past every frame: the frames agree, the copies do not.
  std::string odd_tail_changed = odd;
  odd_tail_changed.back() ^= 0x55;
  // Shorter than its one block: the odd last sample's missing byte is the
  // head's, which decides whether a marked sum saturates.
  const std::string short_odd = NoiseBytes(14336 + 1665, 43);
  return {
      {"unchanged", clip, clip, true, true},
      {"one byte of the last block", clip, last_block_changed, true, false},
      {"one byte of a block in the middle", clip, middle_block_changed, true, false},
      {"the first byte", clip, first_byte_changed, true, false},
      {"passed over", clip, clip, false, false},
      {"grown by two frames", clip, voice.substr(0, 32768 + 6 * 4096), true, false},
      // A short input is read whole at its turn: as long as that reads (24
      // frames after the first), and longer.
      {"grown to fill a short input's room", clip, voice.substr(0, 32768 + 24 * 4096), true, false},
      {"grown a block past a short input's room", clip, voice.substr(0, 32768 + 25 * 4096), true, false},
      {"cut to two frames", clip, clip.substr(0, 32768 + 4096 + 7), true, false},
      {"cut below one frame", clip, clip.substr(0, 20000), true, false},
      {"grown from nothing", "", clip, true, false},
      {"odd length, unchanged", odd, odd, true, true},
      {"odd length, its last byte changed", odd, odd_tail_changed, true, false},
      {"shorter than its block, odd", short_odd, short_odd, true, true},
      {"long, unchanged", voice, voice, true, false},
      {"long, shifted by one sample", voice, voice.substr(2), true, false},
      {"tiny, unchanged", "tiny", "tiny", true, true},
  };
}

std::vector<std::string> LayOut(const TempDirectory& dir, const std::vector<TurnCase>& cases) {
  std::vector<std::string> paths;
  for (const TurnCase& c : cases) {
    paths.push_back(dir / c.name);
    dir.Write(c.name, c.ahead);
    dir.Write(std::string(c.name) + " at its turn", c.at_turn);
  }
  return paths;
}

// How the frames ahead are planned: by opening each input ahead, by the
// sizes a search found, or by sizes gone stale (every input as if tiny, so
// read whole however long it has become).
struct Planning {
  const char* name;
  std::vector<uint64_t> sizes;
};

std::vector<Planning> Plannings(const std::vector<TurnCase>& cases) {
  std::vector<uint64_t> found;
  for (const TurnCase& c : cases) found.push_back(c.ahead.size());
  return {{"opened ahead", {}},
          {"by the sizes found", found},
          {"by stale sizes", std::vector<uint64_t>(cases.size(), 100)}};
}

// Every turn must give what the straightforward loop gives for the bytes
// read at that turn.
TYPED_TEST(FastPathTest, LookAheadCountsOnlyFramesOfTheBytesReadAtTheTurn) {
  using A = TypeParam;
  AnalysisBuffers& b = this->owner_.get();
  const std::vector<TurnCase> cases = TurnCases();
  const std::vector<std::string> paths = LayOut(this->dir_, cases);
  std::vector<Pass1Result> references;
  for (const TurnCase& c : cases)
    references.push_back(Pass1(this->dir_ / c.name + " at its turn", b, RunPass1Reference<A>));
  const std::vector<Planning> plannings = Plannings(cases);
  // Each turn reads its input whole where it fits, as the batch does, or
  // leaves all reading to pass 1.
  const struct {
    unsigned workers;
    const Planning& planning;
    bool read_whole;
  } runs[] = {{2, plannings[0], true},  {2, plannings[0], false}, {0, plannings[0], true},
              {2, plannings[1], true},  {2, plannings[2], true}};
  WholeRead whole;
  for (const auto& run : runs) {
    SCOPED_TRACE(testing::Message() << run.workers << " workers, planned " << run.planning.name
                                    << (run.read_whole ? ", read whole" : ""));
    FramePipeline<A> pipeline(SharedFrameEngine<A>(), run.workers);
    pipeline.LookAhead(paths, run.planning.sizes);
    for (size_t i = 0; i < cases.size(); ++i) {
      const TurnCase& c = cases[i];
      SCOPED_TRACE(c.name);
      if (!c.has_turn) continue;
      const std::string ahead = this->dir_ / c.name, at_turn = ahead + " at its turn";
      const auto turn = [&](platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
        const bool read_whole = run.read_whole && whole.Read(in);
        return pipeline.Run(in, ahead, buffers, hooks, read_whole ? &whole : nullptr);
      };
      ExpectSame<A>(Pass1(at_turn, b, turn), references[i]);
    }
    // An input that was never expected is analysed alone.
    const auto alone = [&](platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
      return pipeline.Run(in, this->dir_ / "elsewhere", buffers, hooks);
    };
    ExpectSame<A>(Pass1(paths[0], b, alone), Pass1(paths[0], b, RunPass1Reference<A>));
  }
}

// The copies made ahead from the bytes read ahead: each turn's copy is the
// straightforward pass 2's of the bytes found at the turn, with every block
// marked and by a percentage; the one made ahead is taken where nothing has
// changed, and no temporary file stays behind either way.
TYPED_TEST(FastPathTest, ACopyMadeAheadIsTakenOnlyForTheBytesFoundAtTheTurn) {
  using A = TypeParam;
  AnalysisBuffers& b = this->owner_.get();
  const std::vector<TurnCase> cases = TurnCases();
  const std::vector<std::string> paths = LayOut(this->dir_, cases);
  std::filesystem::create_directory(this->dir_ / "copies");
  std::filesystem::create_directory(this->dir_ / "reference");
  std::vector<std::string> copies_to;
  for (const TurnCase& c : cases) copies_to.push_back(this->dir_ / ("copies/" + std::string(c.name)));
  const std::vector<Planning> plannings = Plannings(cases);
  WholeRead whole;  // each turn's input read whole where it fits, as the batch does
  for (const Threshold& threshold : {Threshold{false, 0, 0}, Threshold{true, 80, 0}}) {
    for (const auto& [workers, planning] : {std::pair{2u, &plannings[0]}, {0u, &plannings[0]},
                                            {2u, &plannings[1]}, {2u, &plannings[2]}}) {
      SCOPED_TRACE(testing::Message() << workers << " workers, planned " << planning->name << ", threshold index "
                                      << threshold.index);
      FramePipeline<A> pipeline(SharedFrameEngine<A>(), workers);
      pipeline.LookAhead(paths, planning->sizes, copies_to, threshold);
      for (size_t i = 0; i < cases.size(); ++i) {
        const TurnCase& c = cases[i];
        SCOPED_TRACE(c.name);
        if (!c.has_turn) continue;
        const std::string at_turn = paths[i] + " at its turn";
        platform::RawFile in;
        ASSERT_TRUE(in.OpenRead(at_turn));
        const uint16_t frames = pipeline.Run(in, paths[i], b, {}, whole.Read(in) ? &whole : nullptr);
        const uint16_t threshold_index =
            FileStatistics<A>(frames, b.tremor_track, b.level_track, threshold).threshold_index;
        std::unique_ptr<ReadyCopy> ready = pipeline.TakeReadyCopy();
        ASSERT_TRUE(in.OpenRead(at_turn));
        // A stale size plans a whole input's frames wrong: no copy is made ahead.
        const bool planned_right = planning->sizes.empty() ||
                                   FramesWithoutCap(planning->sizes[i]) == FramesWithoutCap(c.ahead.size());
        EXPECT_EQ(ready != nullptr && ready->Complete(in, copies_to[i], b.tremor_track, frames, threshold_index),
                  c.copy_taken && workers > 0 && planned_right);
        const CopyOutcome outcome =
            WriteMarkedCopyFile<A>(in, copies_to[i], b, frames, threshold_index, {}, std::move(ready));
        EXPECT_EQ(outcome.failed, CopyStep::kDone) << outcome.reason;

        platform::RawFile reference_in, reference_out;
        ASSERT_TRUE(reference_in.OpenRead(at_turn));
        ASSERT_TRUE(reference_out.Create(this->dir_ / ("reference/" + std::string(c.name))));
        ASSERT_TRUE(RunPass2Reference<A>(reference_in, reference_out, b, frames, threshold_index, {}));
        ASSERT_TRUE(reference_out.Close());
        EXPECT_EQ(this->dir_.Read("copies/" + std::string(c.name)),
                  this->dir_.Read("reference/" + std::string(c.name)));
      }
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(this->dir_ / "copies"))
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
}

#ifndef _WIN32  // a limit of open files to set, and descriptors to count
// A corpus of tiny files fits many times in the ring, but only so many of
// them are held open ahead, whatever the number of processors, and fewer
// under a low limit of open files.
TYPED_TEST(FastPathTest, LookAheadHoldsABoundedNumberOfFilesOpen) {
  using A = TypeParam;
  const auto open_descriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator{});
  };
  std::vector<std::string> paths;
  for (int i = 0; i < 300; ++i) {
    paths.push_back(this->dir_ / std::to_string(i));
    this->dir_.Write(std::to_string(i), "tiny");
  }
  rlimit unchanged{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &unchanged), 0);
  struct Case {
    rlim_t soft_limit;
    long most_held;
  } cases[] = {{unchanged.rlim_cur, 65}, {80, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soft_limit);
    rlimit limit = unchanged;
    limit.rlim_cur = c.soft_limit;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    const auto before = open_descriptors();
    FramePipeline<A> pipeline(SharedFrameEngine<A>(), 31);  // room for 256 frames
    pipeline.LookAhead(paths);
    EXPECT_LE(open_descriptors() - before, c.most_held);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &unchanged), 0);
    AnalysisBuffers& b = this->owner_.get();
    for (const std::string& path : paths) {
      platform::RawFile in;
      ASSERT_TRUE(in.OpenRead(path));
      ASSERT_EQ(pipeline.Run(in, path, b, {}), 1);
    }
  }
}

#endif

TYPED_TEST(FastPathTest, KeptMarkerTonesEqualAFreshComputation) {
  using A = TypeParam;
  for (uint16_t index = 0; index < kMarkerIndexes; ++index) {
    const MarkerValues tone = MarkerTone<A>(index);
    for (int use = 0; use < 2; ++use) {
      std::vector<int16_t> block(kBlockSamples, int16_t(-7));
      MixMarkerTone<A>(block.data(), index);
      for (size_t j = 0; j < kMarkedSamples; ++j) ASSERT_EQ(block[j], -7 + tone[j]) << index << " " << j;
    }
  }
}

}  // namespace
}  // namespace analysis
