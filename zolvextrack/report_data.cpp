/*
 * Turns the heading and the rows into one JavaScript assignment. The JSON is put together by hand
 * from string members and made safe as script text once, as a whole, so the pieces need no such
 * care.
 */
#include "zolvextrack/report_data.h"

#include "kit/json_text.h"

namespace zolvextrack {
namespace {

std::string Member(const std::string& key, const std::string& value) {
  return kit::JsonString(key) + ":" + kit::JsonString(value);
}

std::string RowJson(const ReportDataRow& entry) {
  std::string json = "{";
  // Each field brings its own comma, which fits because the four links always follow.
  for (const tables::TableField& field : tables::CorpusRecord(*entry.row)) json += Member(field.name, field.text) + ",";
  const RecordingLinks& links = entry.links;
  return json + Member("plot", links.plot) + "," + Member("csv", links.csv) + "," + Member("json", links.json) +
         "," + Member("marked_copy", links.marked_copy) + "}";
}

// In this JSON "</" and the two separators stand only inside strings, where
// their escaped forms mean the same.
std::string ScriptSafe(const std::string& json) {
  std::string safe;
  for (size_t at = 0; at < json.size(); ++at) {
    // Near the end of the text compare sees fewer than three bytes and cannot match, so no bounds
    // test is needed.
    if (json.compare(at, 3, "\xE2\x80\xA8") == 0 || json.compare(at, 3, "\xE2\x80\xA9") == 0) {
      safe += json[at + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // With the loop's own step this passes all three bytes of the separator.
      at += 2;
    } else if (json[at] == '/' && at > 0 && json[at - 1] == '<') {
      // The "<" is already written, so "</script>" comes out as "<\/script>".
      safe += "\\/";
    } else {
      safe += json[at];
    }
  }
  return safe;
}

}  // namespace

std::string ScriptJsonString(const std::string& bytes) { return ScriptSafe(kit::JsonString(bytes)); }

std::string ReportDataScript(const ReportHeading& heading, const std::vector<ReportDataRow>& rows) {
  std::string json = "{" + Member("tool", heading.tool) + "," + Member("arithmetic", heading.arithmetic) + "," +
                     Member("threshold", heading.threshold) + "," + Member("made", heading.made) + ",\"rows\":[";
  for (size_t k = 0; k < rows.size(); ++k) json += (k ? ",\n" : "\n") + RowJson(rows[k]);
  return "window.VSA_REPORT = " + ScriptSafe(json + "\n]}") + ";\n";
}

}  // namespace zolvextrack
