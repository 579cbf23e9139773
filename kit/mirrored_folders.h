#pragma once
// --keep-folders of the tools that write files per input: a FILE's outputs
// go into its own folder mirrored under the output folder, so that
// a/take.wav and b/take.wav keep apart.

#include <string>

namespace kit {

// The FILE's folder as it is to stand under an output folder ("a/b" for
// a/b/take.wav, "" for take.wav and for standard input). False with the
// problem when a ".." would leave the output folder.
bool MirroredFolder(const std::string& file, std::string& mirrored, std::string& problem);

// The folder `mirrored` under `root`, or `root` itself when it is empty.
std::string UnderOutputFolder(const std::string& root, const std::string& mirrored);

}  // namespace kit
