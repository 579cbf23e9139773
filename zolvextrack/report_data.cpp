#include "zolvextrack/report_data.h"

#include <cstdio>

#include "kit/utf8.h"

namespace zolvextrack {
namespace {

std::string Escape(unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", code);
  return text;
}

std::string Member(const char* key, const std::string& json) { return std::string("\"") + key + "\":" + json; }

std::string RowJson(const ReportDataRow& entry) {
  const CorpusRow& row = *entry.row;
  const CorpusFigures f = CorpusRowFigures(row);
  const RecordingLinks& links = entry.links;
  std::string json = "{" + Member("name", ScriptJsonString(row.name));
  json += "," + Member("frames", f.frames) + "," + Member("kept", f.kept) + "," + Member("marked", f.marked);
  const std::pair<const char*, const std::string*> texts[] = {
      {"threshold_hz", &f.threshold_hz}, {"highest_hz", &f.highest_hz}, {"lowest_hz", &f.lowest_hz},
      {"average_hz", &f.average_hz},     {"duration_s", &f.duration_s}, {"notice", &row.notice},
      {"plot", &links.plot},             {"csv", &links.csv},           {"json", &links.json},
      {"marked_copy", &links.marked_copy}};
  for (const auto& [key, text] : texts) json += "," + Member(key, ScriptJsonString(*text));
  return json + "}";
}

}  // namespace

std::string ScriptJsonString(const std::string& bytes) {
  std::string json = "\"";
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = kit::Utf8SequenceAt(bytes, at);
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    if (length == 0) {
      json += Escape(0xDC00 + lead);
      ++at;
      continue;
    }
    const std::string character = bytes.substr(at, length);
    at += length;
    if (lead == '"' || lead == '\\') {
      json += '\\' + character;
    } else if (lead < 0x20) {
      json += Escape(lead);
    } else if (character == "/" && json.back() == '<') {
      json += "\\/";
    } else if (character == "\xE2\x80\xA8" || character == "\xE2\x80\xA9") {
      json += Escape(character == "\xE2\x80\xA8" ? 0x2028 : 0x2029);
    } else {
      json += character;
    }
  }
  return json + '"';
}

std::string ReportDataScript(const ReportHeading& heading, const std::vector<ReportDataRow>& rows) {
  std::string script = "window.VSA_REPORT = {" + Member("tool", ScriptJsonString(heading.tool)) + "," +
                       Member("arithmetic", ScriptJsonString(heading.arithmetic)) + "," +
                       Member("threshold", ScriptJsonString(heading.threshold)) + "," +
                       Member("made", ScriptJsonString(heading.made)) + ",\"rows\":[";
  for (size_t k = 0; k < rows.size(); ++k) script += (k ? ",\n" : "\n") + RowJson(rows[k]);
  return script + "\n]};\n";
}

}  // namespace zolvextrack
