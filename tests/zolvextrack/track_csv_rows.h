#pragma once
// A track table split into rows and fields; a CR anywhere fails the test.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace track_test {

using CsvRow = std::vector<std::string>;

inline std::vector<CsvRow> CsvRows(const std::string& csv) {
  EXPECT_EQ(csv.find('\r'), std::string::npos);
  EXPECT_TRUE(!csv.empty() && csv.back() == '\n');
  std::vector<CsvRow> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    CsvRow row;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace track_test
