#pragma once
// The work of zolvexprep over its files, side by side on the usable
// processors: each one converted and written block by block, its summary
// told in command-line order; a file that fails is told on standard error
// and the others go on.

#include <string>

#include "recording/conversion.h"
#include "zolvexprep/prep_options.h"

namespace zolvexprep {

// NAME.wav for NAME.EXT: the last component, its last extension replaced.
std::string OutputName(const std::string& path);

// How a FILE is named in the lines: "stdin" for standard input.
std::string ShownName(const std::string& file);

// "in/take.flac -> out/take.wav: FLAC Signed 24 bit PCM, 48000 Hz,
// 2 channels, 3.000 s, 0 samples clipped", and ", 3 samples not numbers,
// set to 0" when there were any.
std::string PrepSummary(const std::string& path, const std::string& output,
                        const recording::Conversion& conversion);

// 0 when every file was converted whole and written, 1 when any failed.
int PrepareFiles(const PrepOptions& options);

}  // namespace zolvexprep
