/*
 * Creates the log and appends entries to it. Before an entry is written, the log is cut at an
 * end-of-file mark near its end, so the entry takes the mark's place instead of following it.
 * Failures are told to the user and not returned.
 */
#include "analyser/log_file.h"

#include "kit/file_problem.h"
#include "platform/raw_file.h"

namespace analyser {

namespace {

bool DropEndOfFileMark(platform::RawFile& log) {
  uint64_t size = 0;
  if (!log.Size(size)) return false;
  // A log shorter than the window is read whole, which also keeps size - window from wrapping
  // below zero.
  const uint64_t window = size < kEndOfFileMarkWindow ? size : kEndOfFileMarkWindow;
  std::string tail(window, '\0');
  size_t delivered = 0;
  if (!log.ReadAt(size - window, tail.data(), tail.size(), delivered)) return false;
  // Only delivered bytes are searched, not the filler behind them.
  tail.resize(delivered);
  const std::optional<uint64_t> cut = EndOfFileCut(size - window, tail);
  return !cut || log.Truncate(*cut);
}

}  // namespace

std::string LogPath(const std::string& home_dir) { return home_dir + "zolva-log.txt"; }

void CreateLogIfMissing(const std::string& log_path) {
  if (platform::OrdinaryFileExists(log_path)) return;
  platform::RawFile log;
  if (!log.Create(log_path) || !log.Close()) kit::TellFileProblem("Can't create log", log_path, log.ErrorText());
}

void AppendToLog(const std::string& log_path, const std::string& entry) {
  platform::RawFile log;
  // The chain stops at the first step that fails, so nothing is written after a failed cut.
  const bool written = log.OpenAppend(log_path) && DropEndOfFileMark(log) &&
                       log.Write(entry.data(), entry.size()) && log.Close();
  if (!written) kit::TellFileProblem("Can't write log", log_path, log.ErrorText());
}

std::optional<uint64_t> EndOfFileCut(uint64_t tail_offset, std::string_view tail) {
  const size_t mark = tail.find(kEndOfFileMark);
  if (mark == std::string_view::npos) return std::nullopt;
  // A mark at position 28 of a tail starting at 900 cuts the file at 928.
  return tail_offset + mark;
}

}  // namespace analyser
