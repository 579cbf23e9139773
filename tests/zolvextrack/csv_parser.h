#pragma once
// A strict reader of RFC 4180 tables, as a spreadsheet or a data frame
// library reads them: fields split at commas; a field in double quotes may
// hold commas, line breaks and doubled quotes; a record ends in LF or CR LF.

#include <string>
#include <vector>

namespace track_test {

using CsvFields = std::vector<std::string>;

struct CsvTable {
  std::vector<CsvFields> records;
  std::string error;  // empty when the whole text is well formed
};

CsvTable ParseCsv(const std::string& text);

}  // namespace track_test
