#pragma once
// The log "zolva-log.txt" in HomeDir: created empty at start-up when missing,
// then only ever appended to, one entry at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zolvex {

std::string LogPath(const std::string& home_dir);

// The log of one run. Its first failure is told on one console line with
// the system's reason; later ones are not, and the run goes on either way.
struct RunLog {
  std::string path;
  bool failure_told = false;
};

void CreateLogIfMissing(RunLog& log);

// Appends the entry in one write on an append-only descriptor, so entries of
// runs writing at the same time never interleave. An end-of-file mark (byte
// 26) within the last 128 bytes cuts the log at the first such mark first.
// Tried for every entry, also after a failure.
void AppendToLog(RunLog& log, const std::string& entry);

constexpr size_t kEndOfFileMarkWindow = 128;
constexpr char kEndOfFileMark = 26;
// Where the log is cut, given its last bytes (at most the window's worth)
// read from tail_offset: at the first mark among them; nothing without one.
std::optional<uint64_t> EndOfFileCut(uint64_t tail_offset, std::string_view tail);

}  // namespace zolvex
