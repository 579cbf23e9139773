#pragma once
// Standard input and output block by block, as each system reads and
// writes them; the ways of taking the input (whole into memory, or spooled
// to a file) and of copying a file to the output are the same on every
// system and built on these.

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

constexpr size_t kStandardBlockBytes = 65536;

using InputBlockTake = std::function<bool(const char* block, size_t count, std::string& reason)>;

// Each block of standard input up to its end, handed to take(block, count,
// reason), which may refuse it. False with the reason.
bool ReadInputBlocks(const InputBlockTake& take, std::string& reason);
// All `count` bytes to standard output; false with the reason.
bool WriteOutputBlock(const char* bytes, size_t count, std::string& reason);

}  // namespace platform
