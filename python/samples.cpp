/*
 * Loads a recording into a new numpy array, either as its raw 16-bit words or after conversion.
 * Both readers open and size the file through OpenSized and fetch its bytes with ReadWhole. File
 * work and decoding run with the interpreter's lock released, while arrays are created with it
 * held.
 */
#include "python/samples.h"

#include <cstring>
#include <stdexcept>

#include "kit/wave_format.h"
#include "platform/raw_file.h"
#include "python/file_failure.h"
#include "python/source.h"
#include "recording/conversion.h"

namespace py = pybind11;

namespace vsa_python {
namespace {

uint64_t OpenSized(const std::string& path, platform::RawFile& in) {
  Source::File(path).Open(in);
  uint64_t size = 0;
  if (!in.Size(size)) ThrowFileFailure(in, path);
  return size;
}

}  // namespace

py::array_t<int16_t> ReadRawSamples(const std::string& path) {
  platform::RawFile in;
  uint64_t size = 0;
  {
    py::gil_scoped_release unlocked;
    size = OpenSized(path, in);
  }
  // Rounds up so that an odd last byte gets a sample: 5 bytes make 3.
  py::array_t<int16_t> samples(static_cast<py::ssize_t>((size + 1) / 2));
  int16_t* data = samples.mutable_data();
  size_t delivered = 0;
  {
    py::gil_scoped_release unlocked;
    // Clears the last sample first, as the read fills just its low byte.
    if (size % 2 != 0) data[size / 2] = 0;
    delivered = ReadWhole(in, data, size, path);
  }
  // A file cut short since its size was taken gives what it still had.
  if (delivered < size) samples.resize({static_cast<py::ssize_t>((delivered + 1) / 2)});
  return samples;
}

py::array_t<int16_t> ReadConvertedSamples(const std::string& path) {
  recording::Conversion conversion;
  std::string reason;
  bool converted = false;
  {
    py::gil_scoped_release unlocked;
    platform::RawFile in;
    std::string bytes(OpenSized(path, in), '\0');
    // Drops the zeros left over if the file shrank after it was sized.
    bytes.resize(ReadWhole(in, bytes.data(), bytes.size(), path));
    converted = recording::ConvertRecordingBytes(bytes.data(), bytes.size(), {}, conversion, reason);
  }
  if (!converted) throw std::invalid_argument(path + ": " + reason);
  // The converted bytes begin with a header, which is left out of the count and the copy.
  const size_t count = (conversion.bytes.size() - kit::kCanonicalHeaderBytes) / kit::kCanonicalSampleBytes;
  py::array_t<int16_t> samples(static_cast<py::ssize_t>(count));
  std::memcpy(samples.mutable_data(), conversion.bytes.data() + kit::kCanonicalHeaderBytes,
              count * kit::kCanonicalSampleBytes);
  return samples;
}

}  // namespace vsa_python
