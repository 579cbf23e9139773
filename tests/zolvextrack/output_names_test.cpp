/*
 * Checks how output file names are derived from an input's name and the options, without touching
 * a disk. One test covers the extension swap for the marked copy; the other two pass whole paths
 * through NamesOfOutputs and compare the table and copy names, with separators unified by Slashed
 * so that one set of expectations serves all platforms.
 */
#include "zolvextrack/output_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zolvextrack {
namespace {

// Written with '/', whatever separator the names were joined with.
std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A dot that opens the name starts no extension, so '.hidden' is kept whole; a dot that closes it
// is replaced, so 'odd.' gives one dot, not two.
TEST(TrackOutputNames, TheMarkedCopyReplacesTheLastExtension) {
  const struct {
    const char* name;
    const char* copy;
  } cases[] = {
      {"take1.wav", "take1.vsa"}, {"interview.2024-01-05.wav", "interview.2024-01-05.vsa"},
      {"README", "README.vsa"},   {".hidden", ".hidden.vsa"},
      {"stdin", "stdin.vsa"},     {"odd.", "odd.vsa"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkedCopyName(c.name), c.copy) << c.name;
}

TEST(TrackOutputNames, KeptFoldersMirrorTheFilesPathUnderEachOutputFolder) {
  TrackOptions options;
  // One folder has a closing '/' and the other none; both must be joined with a single separator.
  options.output_dir = "out/";
  options.marked_dir = "copies";
  // With folders kept, a leading '/' is dropped so the result stays below the output folder, while
  // an inner '//' is left as it is.
  const struct {
    bool keep;
    const char* file;
    const char* table;
    const char* marked;
  } cases[] = {
      {false, "spk1/take1.wav", "out/take1.wav.track.csv", "copies/take1.vsa"},
      {true, "spk1/take1.wav", "out/spk1/take1.wav.track.csv", "copies/spk1/take1.vsa"},
      {true, "take1.wav", "out/take1.wav.track.csv", "copies/take1.vsa"},
      {true, "/data//spk2/a.b.wav", "out/data//spk2/a.b.wav.track.csv", "copies/data//spk2/a.b.vsa"},
      {true, "-", "out/stdin.track.csv", "copies/stdin.vsa"},
      {true, "./x/...wav", "out/./x/...wav.track.csv", "copies/./x/...vsa"},
#ifdef _WIN32
      {true, "C:\\rec\\a.wav", "out/C/rec/a.wav.track.csv", "copies/C/rec/a.vsa"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    options.keep_folders = c.keep;
    OutputNames names;
    std::string problem;
    ASSERT_TRUE(NamesOfOutputs(c.file, options, names, problem)) << problem;
    EXPECT_EQ(Slashed(names.table), c.table);
    EXPECT_EQ(Slashed(names.marked), c.marked);
  }
}

TEST(TrackOutputNames, AFolderUpwardsIsRefusedOnlyWhenFoldersAreKept) {
  TrackOptions options;
  OutputNames names;
  std::string problem;
  // Even '/x/../take.wav', which would end up inside the output folder, is refused: one '..'
  // component is enough.
  for (const char* file : {"../take.wav", "a/../../take.wav", "/x/../take.wav"}) {
    options.keep_folders = true;
    EXPECT_FALSE(NamesOfOutputs(file, options, names, problem)) << file;
    EXPECT_EQ(problem, "a folder '..' would leave the output folder; skipped");
    options.keep_folders = false;
    EXPECT_TRUE(NamesOfOutputs(file, options, names, problem)) << file;
    EXPECT_EQ(Slashed(names.table), "./take.wav.track.csv");
  }
  // Names that merely contain two dots are no '..' component and pass. With no marked_dir set, the
  // copy's name is empty.
  options.keep_folders = true;
  options.format = TableFormat::kJson;
  EXPECT_TRUE(NamesOfOutputs("..a/b..wav", options, names, problem));
  EXPECT_EQ(Slashed(names.table), "./..a/b..wav.track.json");
  EXPECT_EQ(names.marked, "");
}

}  // namespace
}  // namespace zolvextrack
