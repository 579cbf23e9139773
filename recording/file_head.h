#pragma once
// The first bytes of a file, which say what it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raw_file.h"

namespace recording {

// How many leading bytes of a file recognition and notices look at.
constexpr size_t kFileHeadBytes = 65536;

// Up to kFileHeadBytes from the start (fewer for a shorter file); false when
// the file cannot be opened or read.
bool ReadFileHead(const std::string& path, std::vector<uint8_t>& head);
// The same of an open file, read by position (which may move it, on Windows).
bool ReadFileHead(const platform::RawFile& file, std::vector<uint8_t>& head);

}  // namespace recording
