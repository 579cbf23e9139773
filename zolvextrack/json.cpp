#include "zolvextrack/json.h"

#include "kit/json_text.h"
#include "zolvextrack/csv.h"

namespace zolvextrack {
namespace {

std::string JsonValue(const TableField& field) {
  switch (field.kind) {
    case FieldKind::kNumber: return field.text;
    case FieldKind::kFlag: return field.text == "1" ? "true" : "false";
    case FieldKind::kWord:
    case FieldKind::kText: break;
  }
  return kit::JsonString(field.text);
}

}  // namespace

std::string JsonObject(const TableRecord& record) {
  std::string object = "{";
  for (const TableField& field : record) {
    if (&field != &record.front()) object += ',';
    object += kit::JsonString(field.name) + ':' + JsonValue(field);
  }
  return object + '}';
}

std::string TrackJson(const FileTrack& track) {
  std::string json = "[\n";
  for (size_t i = 0; i < track.frames.size(); ++i) {
    json += JsonObject(FrameRecord(i, track.frames[i]));
    json += i + 1 < track.frames.size() ? ",\n" : "\n";
  }
  return json + "]\n";
}

std::string CorpusJsonLine(const CorpusRow& row) { return JsonObject(CorpusRecord(row)) + '\n'; }

}  // namespace zolvextrack
