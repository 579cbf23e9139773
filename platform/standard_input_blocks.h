#pragma once
// Standard input block by block, as each system reads it; the ways of
// taking it (whole into memory, or spooled to a file) are the same on every
// system and built on this.

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

using InputBlockTake = std::function<bool(const char* block, size_t count, std::string& reason)>;

// Each block of standard input up to its end, handed to take(block, count,
// reason), which may refuse it. False with the reason.
bool ReadInputBlocks(const InputBlockTake& take, std::string& reason);

}  // namespace platform
