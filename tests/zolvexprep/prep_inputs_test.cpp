// The real zolvexprep over damaged and unusual inputs, and over its ways of
// reading and writing: cut-short files of every container told and still
// written, non-numbers made 0 alone, absurd headers refused, standard input
// and output, files side by side, bundled options.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/temp_directory.h"
#include "tests/recording/sound_files.h"
#include "tests/support/captured_run.h"

namespace prep_test {
namespace {

using test_support::CapturedOutcome;

// Runs the program with the temporary folder as its working folder, so the tests can give relative
// names and find outputs there without -o.
CapturedOutcome RunPrep(const TempDirectory& dir, const std::vector<std::string>& args) {
  return test_support::RunCaptured(ZOLVEXPREP_PATH, dir.path(), args, false);
}

// The same through a shell, for pipes.
CapturedOutcome RunShell(const TempDirectory& dir, const std::string& line) {
  return test_support::RunCaptured("/bin/sh", dir.path(), {"-c", line}, false);
}

// One channel's samples; WriteSound takes the channel count apart from them. The product is cut to
// a whole number, so 11025 Hz for 0.5 s gives 5512 samples, not 5512.5.
std::vector<double> Tone(int rate, double seconds) { return Sine(size_t(rate * seconds), 440, rate, 0.5); }

// Every line a run writes on standard error is its own, behind its prefix.
void ExpectOnlyOwnLines(const std::string& err) {
  std::istringstream lines(err);
  // Searching backwards from position 0 can match only at the start of the line. Empty output
  // passes, but a blank line fails, as would a message a decoding library printed by itself.
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("zolvexprep: ", 0), 0u) << "a line not the program's own: " << line;
}

TEST(PrepInputs, EveryCutContainerIsToldAndItsOutputStillWritten) {
  const struct {
    const char* name;
    int format;
    const char* said;
  } kinds[] = {
      {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "cut short: it ends after "},
      {"a.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_24, "cut short: it ends after "},
      {"a.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, "cut short: it ends after "},
      {"a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, "cut short: it ends after "},
      {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "cut short: it ends after "},
      {"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "before the page that ends its Ogg stream"},
      {"a.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, "before the page that ends its Ogg stream"},
      {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, "cut short: it ends after "},
  };
  for (const auto& kind : kinds) {
    TempDirectory dir;
    ASSERT_TRUE(WriteSound(dir / "whole", kind.format, 48000, 2, Tone(48000, 4.0))) << kind.name;
    const std::string whole = dir.Read("whole");
    // Half of the bytes keeps the header, which still declares the full length, while the sound
    // data stops early.
    dir.Write(kind.name, whole.substr(0, whole.size() / 2));
    // The whole file gets a name of its own, so that "whole.a.flac" is written to out/whole.a.wav
    // and cannot stand in for the cut file's out/a.wav in the check below.
    std::filesystem::rename(dir / "whole", dir / (std::string("whole.") + kind.name));
    std::filesystem::create_directories(dir / "out");
    const CapturedOutcome cut = RunPrep(dir, {"-o", "out", kind.name});
    // A cut file counts as a failure in the exit code even when an output is written for what
    // could be decoded.
    EXPECT_EQ(cut.exit_code, 1) << kind.name << "\n" << cut.err;
    EXPECT_NE(cut.err.find(std::string("zolvexprep: ") + kind.name + ": cut short: "), std::string::npos)
        << kind.name << "\n" << cut.err;
    EXPECT_NE(cut.err.find(kind.said), std::string::npos) << kind.name << "\n" << cut.err;
    ExpectOnlyOwnLines(cut.err);
    // Written when the decoder got anything out of it.
    const bool usable = cut.err.find("after 0 frames") == std::string::npos;
    EXPECT_EQ(std::filesystem::exists(dir / "out/a.wav"), usable) << kind.name;
    // The same recording uncut must give no message and exit code 0, which shows that the cut
    // caused the complaint and not the container or the codec.
    const CapturedOutcome whole_run = RunPrep(dir, {"-o", "out", std::string("whole.") + kind.name});
    EXPECT_EQ(whole_run.exit_code, 0) << kind.name << "\n" << whole_run.err;
    EXPECT_EQ(whole_run.err, "") << kind.name;
  }
}

TEST(PrepInputs, ANotANumberBecomesSilenceAndNoOtherSampleChanges) {
  TempDirectory dir;
  // The two signals differ only at three places: one holds zeros where the other gets a NaN and
  // both infinities.
  std::vector<double> signal = Tone(44100, 1.0), zeroed = signal;
  for (const size_t at : {1000u, 20000u, 30000u}) zeroed[at] = 0.0;
  signal[1000] = std::numeric_limits<double>::quiet_NaN();
  signal[20000] = std::numeric_limits<double>::infinity();
  signal[30000] = -std::numeric_limits<double>::infinity();
  // A floating-point format is needed here, since integer samples could not carry a NaN or an
  // infinity into the program.
  ASSERT_TRUE(WriteSound(dir / "bad.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, signal));
  ASSERT_TRUE(WriteSound(dir / "zeroed.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, zeroed));
  std::filesystem::create_directories(dir / "out");
  const CapturedOutcome run = RunPrep(dir, {"-o", "out", "-O", "out/bad.out.wav", "bad.wav"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The infinities count among the 3 samples that are not numbers and not as clipped, though they
  // lie beyond full scale.
  EXPECT_NE(run.out.find(", 0 samples clipped, 3 samples not numbers, set to 0\n"), std::string::npos) << run.out;
  ASSERT_EQ(RunPrep(dir, {"-o", "out", "zeroed.wav"}).exit_code, 0);
  // Equal bytes mean the bad samples were replaced before the rate was changed from 44100 Hz.
  // Replaced any later, they would already have spread through the filter into their neighbours.
  // EXPECT_TRUE with == keeps a failure from printing whole binary files.
  EXPECT_TRUE(dir.Read("out/bad.out.wav") == dir.Read("out/zeroed.wav"));
}

// A canonical header at any rate, with `frames` samples after it.
std::string WaveAt(uint32_t rate, uint32_t frames) {
  std::string bytes = "RIFF";
  // Appends the low n bytes of v, lowest first, as RIFF wants its numbers: le(16, 4) adds 10 00 00
  // 00 in hexadecimal.
  const auto le = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(char(v >> (8 * i) & 0xFF));
  };
  // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
  // data chunk's header, then 2 for each sample.
  le(36 + 2 * frames, 4);
  bytes += "WAVEfmt ";
  // In order: the chunk's size, PCM, one channel, the rate, bytes per second, bytes per frame and
  // bits per sample. Even at 2147483647 Hz, rate * 2 is 4294967294 and still fits in 32 bits.
  le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
  bytes += "data";
  le(2 * frames, 4);
  bytes += std::string(2 * frames, '\x10');
  return bytes;
}

TEST(PrepInputs, AnAbsurdRateIsRefusedAndTheNextFileStillDone) {
  TempDirectory dir;
  // The largest rate a signed 32-bit integer can hold, so it reaches the program as a positive
  // number and has to be refused for its size.
  dir.Write("fast.wav", WaveAt(2147483647u, 10000));
  dir.Write("zero.wav", WaveAt(0, 100));
  ASSERT_TRUE(WriteSound(dir / "good.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1, Tone(22050, 0.5)));
  std::filesystem::create_directories(dir / "out");
  const CapturedOutcome run = RunPrep(dir, {"-o", "out", "fast.wav", "zero.wav", "good.flac"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("zolvexprep: fast.wav: declares a rate of 2147483647 Hz, outside 1 Hz to 768 kHz"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("zolvexprep: zero.wav: "), std::string::npos) << run.err;
  // The good file comes last on the command line, so its output shows that the refusals did not
  // end the run, and the exact set shows that they left no file behind.
  EXPECT_EQ(FileNamesIn(dir / "out"), std::set<std::string>{"good.wav"});
}

TEST(PrepInputs, StandardInputAndOutputGiveTheBytesOfAFile) {
  TempDirectory dir;
  ASSERT_TRUE(WriteSound(dir / "take.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2, Tone(48000, 2.0)));
  ASSERT_EQ(RunPrep(dir, {"take.flac"}).exit_code, 0);
  const std::string file = dir.Read("take.wav");
  // The shell reports the exit code of the last command in a pipe, here the program's and not that
  // of cat. The quotes keep a program path with spaces in one piece.
  const CapturedOutcome piped = RunShell(dir, "cat take.flac | '" ZOLVEXPREP_PATH "' -O piped.wav -");
  EXPECT_EQ(piped.exit_code, 0) << piped.err;
  EXPECT_EQ(piped.out.find("stdin -> piped.wav: FLAC"), 0u) << piped.out;
  EXPECT_TRUE(dir.Read("piped.wav") == file);
  // With the sound itself on standard output, the summary line has to move to standard error, or
  // it would end up among the WAVE bytes.
  const CapturedOutcome out = RunShell(dir, "'" ZOLVEXPREP_PATH "' -O - - <take.flac");
  EXPECT_EQ(out.exit_code, 0) << out.err;
  EXPECT_TRUE(out.out == file);
  EXPECT_EQ(out.err.find("stdin -> stdout: FLAC"), 0u) << out.err;
  // Standard input has no name to derive an output name from, so leaving out -O is a usage error
  // with exit code 2.
  const CapturedOutcome refused = RunPrep(dir, {"-"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(refused.err.find("standard input needs -O NAME.wav"), std::string::npos) << refused.err;
}

TEST(PrepInputs, FilesSideBySideGiveTheBytesOfOneByOne) {
  TempDirectory dir;
  const struct {
    const char* name;
    int format, rate, channels;
  } corpus[] = {
      {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2},  {"b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 11025, 1},
      {"c.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2},    {"d.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 8000, 3},
      {"e.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 32000, 1},
      {"f.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_32, 96000, 2},
  };
  std::vector<std::string> files;
  // Four copies of six files make 24 inputs, 0.5 to 1.4 s long, so that with 15 jobs they are
  // unlikely to finish in the order given.
  for (int copy = 0; copy < 4; ++copy) {
    for (const auto& c : corpus) {
      const std::string name = "in" + std::to_string(copy) + "/" + c.name;
      std::filesystem::create_directories(dir / ("in" + std::to_string(copy)));
      ASSERT_TRUE(WriteSound(dir / name, c.format, c.rate, c.channels, Tone(c.rate, 0.5 + 0.3 * copy))) << name;
      files.push_back(name);
    }
  }
  std::vector<std::string> summaries;
  for (const char* jobs : {"1", "15"}) {
    std::filesystem::create_directories(dir / (std::string("out") + jobs));
    // Without --keep-folders the four copies of a.flac would all be written to a.wav in one
    // folder, and all but one would be skipped.
    std::vector<std::string> args{std::string("-j") + jobs, "--keep-folders", "-o", std::string("out") + jobs};
    args.insert(args.end(), files.begin(), files.end());
    const CapturedOutcome run = RunPrep(dir, args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    summaries.push_back(run.out);
  }
  std::string one_by_one = summaries[0];
  // The summaries name different output folders, so those of the first run are rewritten to match.
  // 9 is the length of " -> out1/". The loop ends because " -> out15/" does not contain the text
  // searched for.
  for (size_t at; (at = one_by_one.find(" -> out1/")) != std::string::npos;) one_by_one.replace(at, 9, " -> out15/");
  // Equal text also means that the summary lines come in the order of the arguments, whichever
  // file is finished first.
  EXPECT_EQ(one_by_one, summaries[1]);
  for (const std::string& file : files) {
    const std::string wav = file.substr(0, file.rfind('.')) + ".wav";
    EXPECT_TRUE(dir.Read("out1/" + wav) == dir.Read("out15/" + wav)) << wav;
  }
}

TEST(PrepInputs, BundledShortOptions) {
  TempDirectory dir;
  ASSERT_TRUE(WriteSound(dir / "st.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 2, Tone(22050, 0.3)));
  // In "-qdc1", q and d take no value, while c takes the rest of the word, so this is -q -d -c 1.
  const CapturedOutcome bundled = RunPrep(dir, {"-qdc1", "-O", "one.wav", "st.flac"});
  EXPECT_EQ(bundled.exit_code, 0) << bundled.err;
  EXPECT_EQ(bundled.out, "");
  ASSERT_EQ(RunPrep(dir, {"-q", "-d", "-c", "1", "-O", "two.wav", "st.flac"}).exit_code, 0);
  // Both runs dither, so the bytes can be equal only if the dither noise is the same from run to
  // run.
  EXPECT_TRUE(dir.Read("one.wav") == dir.Read("two.wav"));
  const CapturedOutcome unknown = RunPrep(dir, {"-dz", "st.flac"});
  EXPECT_EQ(unknown.exit_code, 2);
  // The message names the one unknown letter, not the whole word "-dz".
  EXPECT_NE(unknown.err.find("unknown option '-z'"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace prep_test
