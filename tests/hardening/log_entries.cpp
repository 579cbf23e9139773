/*
 * Parses a log's raw bytes front to back into entries. ReadEntries holds one offset and lends it
 * to TakeLine, which moves it past each CR LF it accepts, so lines are taken strictly in label
 * order. The first entry that breaks the layout ends the reading.
 */
#include "tests/hardening/log_entries.h"

namespace hardening {

namespace {

const char* const kLabels[] = {
    "Date  M/D/Y Hr.Min  = ", "File In             = ", "File Out            = ",
    "Threshold           = ", "Highest Frequency   = ", "Lowest  Frequency   = ",
    "Average Frequency   = ",
};

bool HasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const unsigned char code = static_cast<unsigned char>(c);
    // Without the unsigned code, where char is signed, bytes from 128 up would be negative and
    // count as below 32.
    if (code < 32 || code == 127) return true;
  }
  return false;
}

// The value of the line at `at` under `label`; false when the line is not one.
bool TakeLine(const std::string& log, size_t& at, const std::string& label, std::string& value) {
  const size_t end = log.find("\r\n", at);
  if (end == std::string::npos || log.compare(at, label.size(), label) != 0) return false;
  value = log.substr(at + label.size(), end - at - label.size());
  at = end + 2;
  return !value.empty() && !HasControlCharacter(value);
}

}  // namespace

LogReading ReadEntries(const std::string& log) {
  LogReading reading;
  for (size_t at = 0; at < log.size();) {
    const size_t start = at;
    std::string values[7];
    bool whole = log.compare(at, 2, "\r\n") == 0;
    at += 2;
    for (int line = 0; whole && line < 7; ++line) whole = TakeLine(log, at, kLabels[line], values[line]);
    if (!whole) {
      // Names the entry's first byte, not the failing line's; entries read before it stay in the
      // result.
      reading.problem = "no whole entry at byte " + std::to_string(start) + ": " + log.substr(start, 200);
      return reading;
    }
    reading.entries.push_back({values[1], values[2]});
  }
  return reading;
}

}  // namespace hardening
