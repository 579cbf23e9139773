#pragma once
// A recording's samples as a numpy array of 16-bit integers.

#include <pybind11/numpy.h>

#include <string>

namespace vsa_python {

// The file's bytes as the analysers read them, little-endian 16-bit words
// from the first byte; an odd last byte is the low byte of a last sample
// whose high byte is zero, as the analysers' first frame fills up with
// zeros. Throws FileFailure.
pybind11::array_t<int16_t> ReadRawSamples(const std::string& path);

// The file converted as the converter does (11025 Hz, mono, 16-bit): the
// samples after the header. Throws FileFailure, or std::invalid_argument
// for a file the conversion cannot decode.
pybind11::array_t<int16_t> ReadConvertedSamples(const std::string& path);

}  // namespace vsa_python
