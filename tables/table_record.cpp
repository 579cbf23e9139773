/*
 * Writes a record as one CSV line, either its field names or its values; CommaLine does the
 * joining for both and the caller's function picks the text.
 */
#include "tables/table_record.h"

namespace tables {
namespace {

template <class Text>
std::string CommaLine(const TableRecord& record, Text text) {
  std::string line;
  for (const TableField& field : record) {
    // Comparing addresses finds the first field even when two fields hold equal text.
    if (&field != &record.front()) line += ',';
    line += text(field);
  }
  return line + '\n';
}

// `text` in double quotes, each double quote in it doubled (RFC 4180).
std::string QuotedField(const std::string& text) {
  // For example, a"b comes out as "a""b".
  std::string field = "\"";
  for (char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + '"';
}

}  // namespace

std::string CsvHeader(const TableRecord& record) {
  return CommaLine(record, [](const TableField& field) { return std::string(field.name); });
}

std::string CsvLine(const TableRecord& record) {
  // Fields of the other kinds go out bare, so their text must hold no comma, quote or line break.
  return CommaLine(record, [](const TableField& field) {
    return field.kind == FieldKind::kText ? QuotedField(field.text) : field.text;
  });
}

}  // namespace tables
