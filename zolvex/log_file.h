#pragma once
// The log "zolva-log.txt" in HomeDir: created empty at start-up when missing,
// then only ever appended to, one entry at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zolvex {

std::string LogPath(const std::string& home_dir);

// A failure is told on one console line; the run goes on.
void CreateLogIfMissing(const std::string& log_path);

// Appends the entry in one write on an append-only descriptor, so entries of
// runs writing at the same time never interleave. An end-of-file mark (byte
// 26) within the last 128 bytes cuts the log at the first such mark first.
// A failure is told on one console line; the run goes on.
void AppendToLog(const std::string& log_path, const std::string& entry);

constexpr size_t kEndOfFileMarkWindow = 128;
constexpr char kEndOfFileMark = 26;
// Where the log is cut, given its last bytes (at most the window's worth)
// read from tail_offset: at the first mark among them; nothing without one.
std::optional<uint64_t> EndOfFileCut(uint64_t tail_offset, std::string_view tail);

}  // namespace zolvex
