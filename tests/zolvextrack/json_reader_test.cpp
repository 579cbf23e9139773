// The JSON forms read back by a real JSON reader (Python's): any name comes
// back byte for byte, and every value is the CSV's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tables/csv.h"
#include "tests/platform/temp_directory.h"
#include "tests/support/captured_run.h"
#include "tests/zolvextrack/csv_parser.h"
#include "zolvextrack/json.h"

namespace zolvextrack {
namespace {

// One line of the script's output, kept as text so that each caller decides how to compare it.
struct ReadValue {
  std::string key, type, value;  // type: number, bool or string (value: hex of the bytes)
};
using ReadObject = std::vector<ReadValue>;

// The objects of `json` as tests/zolvextrack/json_values.py reads them.
std::vector<ReadObject> ReadBack(const std::string& json) {
  const TempDirectory dir;
  dir.Write("in.json", json);
  const auto run = test_support::RunCaptured(PYTHON3_PATH, dir.path(), {JSON_VALUES_PY, "in.json"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Starts with one open object. A blank line closes the current object and opens the next, so
  // output for two objects leaves three entries, the last one empty, which pop_back drops before
  // returning. Empty output therefore gives no objects.
  std::vector<ReadObject> objects(1);
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      objects.emplace_back();
      continue;
    }
    // A line is key, type and value with a tab between them. The value is everything after the
    // second tab, so an empty string leaves an empty value.
    const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    objects.back().push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
  }
  objects.pop_back();
  return objects;
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  // The unsigned type matters: a byte from 0x80 up in a signed char would shift to a negative
  // index. Byte 0xc3 gives digits[12] and digits[3], so "c3".
  for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

class JsonReader : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps gtest from running the test body, so ReadBack is not reached without
    // an interpreter.
    if (std::string(PYTHON3_PATH).empty()) GTEST_SKIP() << "no python3 to read the JSON with";
  }
};

TEST_F(JsonReader, AnyNameComesBackByteForByte) {
  // The name with a NUL byte needs its length, 3 + 1 + 4 = 8, because a string built from the bare
  // literal would stop at the NUL.
  const std::string names[] = {
      "plain.wav", "", "a,b.wav", "say \"hi\".wav", "back\\slash\\", "two\nlines.wav", "cr\r\nlf\t.wav",
      std::string("nul\0.wav", 8), "\x01\x1f\x7f", "caf\xc3\xa9 \xe2\x82\xac.wav", "\xff\xfe.wav",
      "cut \xc3", "\xed\xb3\xbf surrogate", "overlong \xc0\xaf", "\xf0\x9f\x8e\xb5 \xf4\x90\x80\x80",
  };
  std::string lines;
  for (const std::string& name : names) {
    // Each name is used twice, as the first field and, with a quote and a word added, as the last,
    // so the escaping of both is checked.
    lines += CorpusJsonLine({name, tables::TrackArithmetic::kHardware, {}, {}, 0, name + "\" notice"});
  }
  const std::vector<ReadObject> objects = ReadBack(lines);
  ASSERT_EQ(objects.size(), std::size(names));
  for (size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(Hex(names[i]));
    ASSERT_EQ(objects[i].size(), 11u);
    EXPECT_EQ(objects[i].front().key, "name");
    EXPECT_EQ(objects[i].front().type, "string");
    EXPECT_EQ(objects[i].front().value, Hex(names[i]));
    EXPECT_EQ(objects[i].back().value, Hex(names[i] + "\" notice"));
  }
}

// Every key, in order, and every value equal to the CSV's: numbers as the
// same binary value, flags as true/false.
void ExpectJsonAgreesWithCsv(const analysis::FileTrack& track) {
  // The CSV text serves as the reference: its header record gives the keys and their order, and
  // record i + 1 belongs to object i.
  const track_test::CsvTable csv = track_test::ParseCsv(tables::TrackCsv(track));
  ASSERT_EQ(csv.error, "");
  const std::vector<ReadObject> objects = ReadBack(TrackJson(track));
  ASSERT_EQ(objects.size() + 1, csv.records.size());
  const track_test::CsvFields& header = csv.records.front();
  for (size_t i = 0; i < objects.size(); ++i) {
    const track_test::CsvFields& row = csv.records[i + 1];
    ASSERT_EQ(objects[i].size(), header.size()) << "frame " << i;
    for (size_t k = 0; k < header.size(); ++k) {
      const ReadValue& read = objects[i][k];
      ASSERT_EQ(read.key, header[k]);
      if (read.key == "kept" || read.key == "marked") {
        ASSERT_EQ(read.type, "bool");
        ASSERT_EQ(read.value, row[k] == "1" ? "true" : "false") << read.key << " of frame " << i;
      } else {
        ASSERT_EQ(read.type, "number");
        // Both texts are parsed before they are compared, so the two forms may write a number
        // differently as long as it reads as the same double.
        ASSERT_EQ(std::strtod(read.value.c_str(), nullptr), std::strtod(row[k].c_str(), nullptr))
            << read.key << " of frame " << i << ": " << row[k];
      }
    }
  }
}

TEST_F(JsonReader, TheFramesAreTheCsvsFromFirstToTheLastPossible) {
  analysis::FileTrack track;
  track.frames.resize(analysis::kMaxFrames);
  for (size_t i = 0; i < track.frames.size(); ++i) {
    // The casts wrap at 65536, which keeps the values within 16 bits. The flags pass through all
    // four combinations: frame 0 has both, 1 neither, 3 is kept and 5 is marked.
    track.frames[i] = {static_cast<uint16_t>(i * 7 % 65536), static_cast<uint16_t>(i * 13), i % 3 == 0, i % 5 == 0};
  }
  // The last frame carries the largest 16-bit values, to test the widest numbers.
  track.frames.back().tremor_index = 65535;
  track.frames.back().level = 65535;
  ExpectJsonAgreesWithCsv(track);
}

TEST_F(JsonReader, EveryFrameKeptMarkedOrNeither) {
  for (const analysis::TrackFrame frame : {analysis::TrackFrame{30, 700, true, true}, analysis::TrackFrame{30, 700, true, false},
                                 analysis::TrackFrame{2, 3, false, false}}) {
    analysis::FileTrack track;
    track.frames.assign(4, frame);
    ExpectJsonAgreesWithCsv(track);
  }
}

}  // namespace
}  // namespace zolvextrack
