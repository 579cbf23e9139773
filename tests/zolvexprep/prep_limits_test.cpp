// The real zolvexprep held to a small address space, or to no threads beyond
// its own: every file it can convert is converted to the bytes of a run
// without limits, the one it cannot is told in one line, fewer threads are
// told, and nothing dies of a failed allocation or a thread not given.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/temp_directory.h"
#include "tests/recording/sound_files.h"
#include "tests/support/captured_run.h"

namespace prep_test {
namespace {

using test_support::CapturedOutcome;
using test_support::ChildLimits;

constexpr uint64_t kMegabyte = uint64_t(1) << 20;

CapturedOutcome RunPrep(const TempDirectory& dir, const std::vector<std::string>& args,
                        const ChildLimits& limits = {}) {
  return test_support::RunCaptured(ZOLVEXPREP_PATH, dir.path(), args, limits);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A FLAC file whose header claims 2^36 - 1 frames: far more than a WAVE
// file at 11025 Hz can hold, whatever it really holds.
std::string EndlessFlac(const std::string& flac) {
  std::string bytes = flac;
  const size_t total_samples = 4 + 4 + 10;  // "fLaC", the block's header, then into STREAMINFO
  bytes[total_samples + 3] = static_cast<char>(bytes[total_samples + 3] | 0x0F);
  for (size_t at = total_samples + 4; at < total_samples + 8; ++at) bytes[at] = '\xFF';
  return bytes;
}

struct Input {
  const char* name;
  int format, rate, channels;
};

const Input kConvertible[] = {
    {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2}, {"b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 768000, 1},
    {"c.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2},   {"d.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 32000, 2},
    {"e.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 8000, 6},  {"f.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 11025, 1},
};

// The convertible inputs, and one that no memory could convert, in `dir`;
// the names to give the program, the refused one in the middle.
std::vector<std::string> MakeInputs(const TempDirectory& dir) {
  std::vector<std::string> files;
  for (const Input& input : kConvertible) {
    const std::vector<double> tone = Sine(size_t(input.rate * 1.5), 440, input.rate, 0.5);
    EXPECT_TRUE(WriteSound(dir / input.name, input.format, input.rate, input.channels, tone)) << input.name;
    files.push_back(input.name);
  }
  dir.Write("endless.flac", EndlessFlac(dir.Read("a.flac")));
  files.insert(files.begin() + 3, "endless.flac");
  std::filesystem::create_directories(dir / "free");
  std::filesystem::create_directories(dir / "held");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  std::filesystem::permissions(dir / "held", std::filesystem::perms::all);
  return files;
}

std::vector<std::string> Args(const std::string& jobs, const std::string& out, const std::vector<std::string>& files) {
  std::vector<std::string> args{"-q", "-j", jobs, "-o", out};
  args.insert(args.end(), files.begin(), files.end());
  return args;
}

// Every convertible file's output the same as without limits, the endless
// one refused in its own line, and every other line saying fewer threads.
void ExpectEveryFileItCan(const TempDirectory& dir, const CapturedOutcome& held, const std::string& fewer) {
  EXPECT_EQ(held.exit_code, 1) << held.err;
  for (const Input& input : kConvertible) {
    const std::string wav = std::string(input.name).substr(0, 1) + ".wav";
    ASSERT_TRUE(std::filesystem::exists(dir / ("held/" + wav))) << wav << "\n" << held.err;
    EXPECT_TRUE(dir.Read("held/" + wav) == dir.Read("free/" + wav)) << wav;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "held/endless.wav"));
  size_t refused = 0;
  for (const std::string& line : Lines(held.err)) {
    if (line.rfind("zolvexprep: endless.flac: declares 68719476735 frames, too long for a WAVE file", 0) == 0) {
      ++refused;
      continue;
    }
    EXPECT_NE(line.find(fewer), std::string::npos) << line;
    EXPECT_EQ(line.rfind("zolvexprep: ", 0), 0u) << line;
  }
  EXPECT_EQ(refused, 1u) << held.err;
}

TEST(PrepLimits, ASmallAddressSpaceConvertsEveryFileItCanOnFewerThreads) {
#ifdef VSA_SANITIZED
  GTEST_SKIP() << "a sanitized program maps terabytes of shadow memory, so no address-space limit can hold it";
#endif
  TempDirectory dir;
  const std::vector<std::string> files = MakeInputs(dir);
  const CapturedOutcome free_run = RunPrep(dir, Args("8", "free", files));
  ASSERT_EQ(free_run.exit_code, 1) << free_run.err;
  // Eight threads' stacks alone are more than this.
  ChildLimits limits;
  limits.address_space = 48 * kMegabyte;
  const CapturedOutcome held = RunPrep(dir, Args("8", "held", files), limits);
  ExpectEveryFileItCan(dir, held, ", not 7: the address-space limit leaves room for no more");
  EXPECT_NE(held.err.find("zolvexprep: converting on "), std::string::npos) << held.err;
}

TEST(PrepLimits, ThreadsTheSystemDoesNotGiveAreToldAndTheWorkDoneWithout) {
#ifdef VSA_SANITIZED
  GTEST_SKIP() << "a sanitized program's leak check at the end needs a thread of its own";
#endif
  if (!test_support::NobodyCanRun(ZOLVEXPREP_PATH))
    GTEST_SKIP() << "the user nobody cannot reach " << ZOLVEXPREP_PATH;
  TempDirectory dir;
  const std::vector<std::string> files = MakeInputs(dir);
  ASSERT_EQ(RunPrep(dir, Args("8", "free", files)).exit_code, 1);
  // One process for the user nobody: the program's own, so no thread beside it.
  ChildLimits limits;
  limits.as_nobody = true;
  limits.processes = 1;
  const CapturedOutcome held = RunPrep(dir, Args("8", "held", files), limits);
  if (held.exit_code == 127) GTEST_SKIP() << "the user nobody runs other programs here, so none more can start";
  ExpectEveryFileItCan(dir, held, "zolvexprep: converting on 1 thread, not 7: cannot start more: ");

  // One file: its decoding cannot run ahead, and is done on the converting thread.
  const CapturedOutcome one = RunPrep(dir, {"-q", "-j", "8", "-O", "held/one.wav", "a.flac"}, limits);
  EXPECT_EQ(one.exit_code, 0) << one.err;
  EXPECT_EQ(one.err.rfind("zolvexprep: a.flac: decoded on the converting thread: cannot start a thread for it: ", 0),
            0u)
      << one.err;
  EXPECT_EQ(Lines(one.err).size(), 1u) << one.err;
  EXPECT_TRUE(dir.Read("held/one.wav") == dir.Read("free/a.wav"));
}

}  // namespace
}  // namespace prep_test
