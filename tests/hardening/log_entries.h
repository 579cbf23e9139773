#pragma once
// A log read back entry by entry, every entry checked to be whole: an empty
// line, the date line and the six result lines, each under its label and
// ending in CR LF. Anything else in the log is a problem.

#include <string>
#include <vector>

namespace hardening {

struct LogEntry {
  std::string file_in;
  std::string file_out;
};

struct LogReading {
  std::vector<LogEntry> entries;
  std::string problem;  // empty when the whole log is whole entries
};

LogReading ReadEntries(const std::string& log);

}  // namespace hardening
