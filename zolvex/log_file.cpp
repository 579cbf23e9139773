#include "zolvex/log_file.h"

#include "kit/file_problem.h"
#include "platform/file_queries.h"
#include "platform/raw_file.h"

namespace zolvex {

namespace {

// The log's size once its end-of-file mark is gone.
bool DropEndOfFileMark(platform::RawFile& log, uint64_t& size) {
  if (!log.Size(size)) return false;
  const uint64_t window = size < kEndOfFileMarkWindow ? size : kEndOfFileMarkWindow;
  std::string tail(window, '\0');
  size_t delivered = 0;
  if (!log.ReadAt(size - window, tail.data(), tail.size(), delivered)) return false;
  tail.resize(delivered);
  const std::optional<uint64_t> cut = EndOfFileCut(size - window, tail);
  if (!cut) return true;
  size = *cut;
  return log.Truncate(*cut);
}

// A disk that fills can take the start of an entry: that part is cut off
// again, so the log holds whole entries only.
void CutPartialEntry(platform::RawFile& log, uint64_t size_before, const std::string& entry) {
  uint64_t size_after = 0;
  if (!log.Size(size_after) || size_after <= size_before || size_after - size_before >= entry.size())
    return;
  std::string tail(static_cast<size_t>(size_after - size_before), '\0');
  size_t delivered = 0;
  if (log.ReadAt(size_before, tail.data(), tail.size(), delivered) && delivered == tail.size() &&
      entry.compare(0, tail.size(), tail) == 0)
    log.Truncate(size_before);
}

bool AppendWhole(platform::RawFile& log, uint64_t size_before, const std::string& entry) {
  if (log.Write(entry.data(), entry.size())) return true;
  CutPartialEntry(log, size_before, entry);
  return false;
}

void TellFailure(RunLog& log, const char* what_failed, const platform::RawFile& file) {
  if (log.failure_told) return;
  log.failure_told = true;
  kit::TellFileProblem(what_failed, log.path, file.ErrorText());
}

}  // namespace

std::string LogPath(const std::string& home_dir) { return home_dir + "zolva-log.txt"; }

void CreateLogIfMissing(RunLog& log) {
  if (platform::OrdinaryFileExists(log.path)) return;
  platform::RawFile file;
  if (!file.Create(log.path) || !file.Close()) TellFailure(log, "Can't create log", file);
}

void AppendToLog(RunLog& log, const std::string& entry) {
  platform::RawFile file;
  // The lock keeps runs that share the log from cutting at the same
  // end-of-file mark or at each other's entries.
  uint64_t size = 0;
  const bool written = file.OpenAppend(log.path) && file.Lock() && DropEndOfFileMark(file, size) &&
                       AppendWhole(file, size, entry) && file.Close();
  if (!written) TellFailure(log, "Can't write log", file);
}

std::optional<uint64_t> EndOfFileCut(uint64_t tail_offset, std::string_view tail) {
  const size_t mark = tail.find(kEndOfFileMark);
  if (mark == std::string_view::npos) return std::nullopt;
  return tail_offset + mark;
}

}  // namespace zolvex
