/*
 * Turns one file's facts into text for the screen and the log. Both share the same result block,
 * and the log entry puts a blank line, the date and the input's name before it. Frequencies travel
 * as indexes and become text only here.
 */
#include "zolvex/file_report.h"

#include "analysis/frequency_text.h"
#include "kit/display_name.h"
#include "platform/console.h"
#include "zolvex/log_file.h"

namespace zolvex {

namespace {

const char kLineEnd[] = "\r\n";

std::string Line(const char* label, const std::string& value) { return label + value + kLineEnd; }

std::string HertzLine(const char* label, uint16_t index) {
  return Line(label, analysis::FrequencyText(index) + " Hz");
}

std::string ThresholdLine(const FileFacts& facts) {
  std::string value = analysis::FrequencyText(facts.stats.threshold_index) + " Hz";
  // In percent mode the typed text follows the frequency it led to, as in "... Hz = 80%".
  if (facts.percent_mode) value += " = " + facts.threshold_typed;
  return Line("Threshold           = ", value);
}

std::string DateLine(const platform::LocalDateTime& now) {
  using std::to_string;
  // Numbers get no leading zeros: five minutes past nine is written 9.5.
  return Line("Date  M/D/Y Hr.Min  = ", to_string(now.month) + "/" + to_string(now.day) + "/" +
                                            to_string(now.year) + " " + to_string(now.hour) +
                                            "." + to_string(now.minute));
}

}  // namespace

std::string ResultBlock(const FileFacts& facts) {
  return Line("File Out            = ", kit::DisplayName(facts.out_path)) + ThresholdLine(facts) +
         HertzLine("Highest Frequency   = ", facts.stats.highest_index) +
         HertzLine("Lowest  Frequency   = ", facts.stats.lowest_index) +
         HertzLine("Average Frequency   = ", facts.stats.average_index);
}

std::string LogEntry(const FileFacts& facts, const platform::LocalDateTime& now) {
  // The leading line end separates this entry from the one before it.
  return kLineEnd + DateLine(now) + Line("File In             = ", kit::DisplayName(facts.in_path)) +
         ResultBlock(facts);
}

void FileReport(const FileFacts& facts, const ProgressLine& progress, RunLog& log) {
  BackOverProgress(progress);
  platform::ConsoleWrite(ResultBlock(facts));
  AppendToLog(log, LogEntry(facts, platform::ClockNow()));
}

}  // namespace zolvex
