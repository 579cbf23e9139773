/*
 * Writes table records as JSON text. JsonObject joins the fields of a record and JsonValue chooses
 * each value's form by its kind; TrackJson and CorpusJsonLine build the records and add what
 * stands around the objects.
 */
#include "zolvextrack/json.h"

#include "kit/json_text.h"
#include "tables/csv.h"

namespace zolvextrack {
namespace {

std::string JsonValue(const tables::TableField& field) {
  switch (field.kind) {
    // Goes out without quotes, so the text must already be a valid JSON number.
    case tables::FieldKind::kNumber: return field.text;
    case tables::FieldKind::kFlag: return field.text == "1" ? "true" : "false";
    case tables::FieldKind::kWord:
    case tables::FieldKind::kText: break;
  }
  return kit::JsonString(field.text);
}

}  // namespace

std::string JsonObject(const tables::TableRecord& record) {
  std::string object = "{";
  for (const tables::TableField& field : record) {
    // The first field is known by its address, which works only while the loop binds by reference.
    if (&field != &record.front()) object += ',';
    object += kit::JsonString(field.name) + ':' + JsonValue(field);
  }
  return object + '}';
}

std::string TrackJson(const analysis::FileTrack& track) {
  std::string json = "[\n";
  for (size_t i = 0; i < track.frames.size(); ++i) {
    json += JsonObject(tables::FrameRecord(i, track.frames[i]));
    // JSON allows no comma after the last element. A track without frames skips the loop and gives
    // "[" and "]" on two lines.
    json += i + 1 < track.frames.size() ? ",\n" : "\n";
  }
  return json + "]\n";
}

std::string CorpusJsonLine(const tables::CorpusRow& row) { return JsonObject(tables::CorpusRecord(row)) + '\n'; }

}  // namespace zolvextrack
