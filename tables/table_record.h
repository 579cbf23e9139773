#pragma once
// One row of a table as its fields, in column order, with the text of each
// value and what kind of value it is: the one description every table
// writer (CSV, JSON) walks, so the forms cannot drift apart.

#include <string>
#include <vector>

namespace tables {

enum class FieldKind {
  kNumber,  // the text is a decimal number, valid in CSV and JSON alike
  kWord,    // a fixed word such as "hw": bare in CSV, a string in JSON
  kText,    // any bytes: quoted in CSV, a string in JSON
  kFlag,    // "1" or "0" in CSV, true or false in JSON
};

struct TableField {
  const char* name;
  std::string text;
  FieldKind kind;
};

using TableRecord = std::vector<TableField>;

// The field names joined by commas, with a line end.
std::string CsvHeader(const TableRecord& record);

// The field values joined by commas, text fields quoted, with a line end.
std::string CsvLine(const TableRecord& record);

}  // namespace tables
