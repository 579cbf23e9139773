/*
 * Checks the pieces of an HTML report from the smallest up: a string escaped for a script, the
 * data script built from such strings, links relative to the report folder, and finally the folder
 * written to disk. The lower tests compare exact text, while the WriteReport tests run against a
 * temporary folder and read back what was made. Row supplies the same figures to most of them, so
 * only names and notices vary. Failures come back as false with the reason in `problem`, and
 * ReportDirProblem returns an empty string when nothing is wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/current_directory.h"
#include "tests/platform/temp_directory.h"
#include "zolvextrack/report.h"
#include "zolvextrack/report_links.h"
#include "zolvextrack/report_page.h"

namespace zolvextrack {
namespace {

TEST(ScriptJsonString, AnyBytesMakeOneStringAScriptCannotEndEarly) {
  const struct {
    std::string bytes, json;
  } cases[] = {
      {"take1.wav", "\"take1.wav\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\nbreak\ttab\x01\x7f", "\"line\\nbreak\\ttab\\u0001\\u007f\""},
      {"</script><!--", "\"<\\/script><!--\""},
      {"a/b</", "\"a/b<\\/\""},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\"\\u2028\\u2029\""},
      {"Gr\xC3\xBC\xC3\x9F \xF0\x9F\x8E\xB5", "\"Gr\xC3\xBC\xC3\x9F \xF0\x9F\x8E\xB5\""},
      // Bytes outside valid UTF-8: a Latin-1 name, a cut sequence, a surrogate.
      {"m\xFCll.wav", "\"m\\udcfcll.wav\""},
      {"x\xE2\x80", "\"x\\udce2\\udc80\""},
      {"\xED\xA0\x80", "\"\\udced\\udca0\\udc80\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptJsonString(c.bytes), c.json) << c.bytes;
}

// The four figures are tenths of a hertz above 8.0, in the order highest, lowest, average,
// threshold: 27, 11, 20 and 24 read 10.7, 9.1, 10.0 and 10.4 Hz. The 138249 samples at 11025 a
// second last 12.539592 s.
tables::CorpusRow Row(const std::string& name, const std::string& notice) {
  return {name, tables::TrackArithmetic::kHardware, {60, 25, 2}, {27, 11, 20, 24}, 138249, notice};
}

TEST(ReportDataScript, RowsCarryTheSummaryTablesOwnTexts) {
  const tables::CorpusRow first = Row("in/take1.wav", ""), second = Row("b\"</c", "Note: \xE2\x80\xA8x");
  // The entries point at the rows, so `first` and `second` must outlive the call. The four strings
  // beside a row are its plot, csv, json and marked copy, and an empty one stays in the script as
  // an empty string.
  const std::string script = ReportDataScript(
      {"zolvextrack 1.0.0", "hw", "80%", "2026-12-24T22:50:00Z"},
      {{&first, {"plots/0001.svg", "../take1.wav.track.csv", "", "../m/take1.vsa"}},
       {&second, {"plots/0002.svg", "c.csv", "c.json", ""}}});
  EXPECT_EQ(script,
            "window.VSA_REPORT = {\"tool\":\"zolvextrack 1.0.0\",\"arithmetic\":\"hw\",\"threshold\":\"80%\","
            "\"made\":\"2026-12-24T22:50:00Z\",\"rows\":[\n"
            "{\"name\":\"in/take1.wav\",\"arithmetic\":\"hw\",\"frames\":\"60\",\"kept\":\"25\",\"marked\":\"2\","
            "\"threshold_hz\":\"10.4\",\"highest_hz\":\"10.7\",\"lowest_hz\":\"9.1\",\"average_hz\":\"10.0\","
            "\"duration_s\":\"12.539592\",\"notice\":\"\",\"plot\":\"plots/0001.svg\","
            "\"csv\":\"../take1.wav.track.csv\",\"json\":\"\",\"marked_copy\":\"../m/take1.vsa\"},\n"
            "{\"name\":\"b\\\"<\\/c\",\"arithmetic\":\"hw\",\"frames\":\"60\",\"kept\":\"25\",\"marked\":\"2\","
            "\"threshold_hz\":\"10.4\",\"highest_hz\":\"10.7\",\"lowest_hz\":\"9.1\",\"average_hz\":\"10.0\","
            "\"duration_s\":\"12.539592\",\"notice\":\"Note: \\u2028x\",\"plot\":\"plots/0002.svg\","
            "\"csv\":\"c.csv\",\"json\":\"c.json\",\"marked_copy\":\"\"}\n]};\n");
  // The same figures as the summary table's row.
  EXPECT_EQ(tables::CorpusCsvRow(first), "\"in/take1.wav\",hw,60,25,2,10.4,10.7,9.1,10.0,12.539592,\"\"\n");
}

TEST(LinkFromFolder, RelativeAndPercentEncodedWhereverTheTwoLie) {
  // Lets an absolute path meet a relative one: both have to be brought to the same base before
  // their common folders can be dropped.
  const std::string here = platform::CurrentDirectory();
  // The target is normalised before it is encoded: "./out/x/../a b#1%.csv" is "out/a b#1%.csv",
  // which from "out/report" is one folder up. Folders are compared by whole names, so "/srv/r" is
  // no parent of "/srv/r2".
  const struct {
    std::string folder, target, link;
  } cases[] = {
      {"report", "a.wav.track.csv", "../a.wav.track.csv"},
      {"report", "report/plots/1.svg", "plots/1.svg"},
      {"out/report/", "./out/x/../a b#1%.csv", "../a%20b%231%25.csv"},
      {".", "tracks/take?.csv", "tracks/take%3F.csv"},
      {"/srv/r", "/srv/r2/a.csv", "../r2/a.csv"},
      {"/srv/deep/er/r", "/a.csv", "../../../../a.csv"},
      {here + "/r", "t/\xFC.csv", "../t/%FC.csv"},
      {"r", here + "/t.csv", "../t.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkFromFolder(c.folder, c.target), c.link) << c.folder << " " << c.target;
}

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line reads it.
void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(WriteReport, MakesTheFolderWithThePageTheDataAndACopyOfEachPlot) {
  TempDirectory temp;
  Put(temp / "a.svg", "<svg>a</svg>");
  Put(temp / "b.svg", "<svg>b</svg>");
  const std::vector<ReportRecording> recordings = {{Row("a.wav", ""), temp / "a.svg", temp / "a.csv", "", ""},
                                                   {Row("b.wav", ""), temp / "b.svg", "", "", ""}};
  const std::vector<std::string> inputs;
  kit::OutputClaims claims(inputs);
  std::string problem;
  ASSERT_TRUE(WriteReport(temp / "report", {"t", "hw", "80%", "now"}, recordings, claims, problem)) << problem;
  // Plots are renamed by their recording's place, so b.svg, the second, becomes 0002.svg, and
  // plots of one name from different folders cannot collide.
  EXPECT_EQ(FileNamesIn(temp / "report"),
            (std::set<std::string>{"index.html", "report.js", "report.css", "data.js", "plots"}));
  EXPECT_EQ(FileNamesIn(temp / "report/plots"), (std::set<std::string>{"0001.svg", "0002.svg"}));
  EXPECT_EQ(Contents(temp / "report/plots/0002.svg"), "<svg>b</svg>");
  // The size is passed explicitly, so a zero byte in an embedded file would not cut the comparison
  // short.
  for (size_t k = 0; k < kReportPageFilesCount; ++k) {
    const EmbeddedFile& file = kReportPageFiles[k];
    EXPECT_EQ(Contents(temp / "report/" + file.name), std::string(file.bytes, file.size)) << file.name;
  }
  const std::string data = Contents(temp / "report/data.js");
  EXPECT_NE(data.find("\"csv\":\"../a.csv\""), std::string::npos) << data;
  // Four files in the report folder and two plots; the folders themselves are not counted.
  EXPECT_EQ(claims.written().size(), 6u);
  // A later run's report over this one replaces it.
  kit::OutputClaims later(inputs);
  // The new claims know nothing of the first run's files, and "sw" in place of "hw" tells the new
  // data.js from the old one.
  ASSERT_TRUE(WriteReport(temp / "report", {"t", "sw", "80%", "now"}, recordings, later, problem)) << problem;
  EXPECT_NE(Contents(temp / "report/data.js").find("\"arithmetic\":\"sw\""), std::string::npos);
}

TEST(WriteReport, RefusesToReplaceAnInputAndTellsAMissingPlot) {
  TempDirectory temp;
  std::filesystem::create_directory(temp / "report");
  Put(temp / "report/data.js", "an input");
  Put(temp / "a.svg", "<svg/>");
  const std::vector<std::string> inputs = {temp / "report/data.js"};
  kit::OutputClaims claims(inputs);
  std::string problem;
  EXPECT_FALSE(WriteReport(temp / "report", {"t", "hw", "80%", "now"}, {{Row("a", ""), temp / "a.svg", "", "", ""}},
                           claims, problem));
  EXPECT_NE(problem.find("would replace the input"), std::string::npos) << problem;
  EXPECT_EQ(Contents(temp / "report/data.js"), "an input");

  // Another folder keeps the protected data.js out of the way, so the missing plot is what makes
  // this call fail.
  EXPECT_FALSE(WriteReport(temp / "other", {"t", "hw", "80%", "now"}, {{Row("a", ""), temp / "gone.svg", "", "", ""}},
                           claims, problem));
  EXPECT_NE(problem.find("cannot read"), std::string::npos) << problem;
}

TEST(ReportDirProblem, TheFolderOrItsParentMustBeThere) {
  TempDirectory temp;
  Put(temp / "file", "x");
  EXPECT_EQ(ReportDirProblem(temp.path()), "");
  EXPECT_EQ(ReportDirProblem(temp / "new"), "");
  // A trailing slash must not make the new folder count as its own parent, which does not exist
  // yet.
  EXPECT_EQ(ReportDirProblem(temp / "new/"), "");
  EXPECT_EQ(ReportDirProblem(temp / "missing/new/"),
            "report folder's parent '" + (temp / "missing") + "' is not a directory");
  EXPECT_EQ(ReportDirProblem(temp / "file"), "report folder '" + (temp / "file") + "' is a file");
}

}  // namespace
}  // namespace zolvextrack
