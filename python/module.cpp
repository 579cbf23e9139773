// The extension module vsa._vsa: the analysis core for the package vsa,
// whose Python side checks and converts the arguments. Every call computes
// with the interpreter's lock released and on buffers of its own.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

#include "python/file_failure.h"
#include "python/record_values.h"
#include "python/samples.h"
#include "python/source.h"
#include "python/track_call.h"
#include "tables/corpus_table.h"
#include "tables/csv.h"
#include "tone/tone_bytes.h"
#include "tone/tone_lanes.h"

namespace py = pybind11;

namespace vsa_python {
namespace {

// A caller's bytes or samples, held as one C-contiguous run for the call.
class HeldBuffer {
 public:
  // Asks for the bytes in place, without a copy. A failed request leaves Python's error set, and
  // since the constructor then throws, the destructor does not run on a view that was not
  // obtained.
  explicit HeldBuffer(const py::object& data) {
    if (PyObject_GetBuffer(data.ptr(), &view_, PyBUF_C_CONTIGUOUS) != 0) throw py::error_already_set();
  }
  // Needs the interpreter's lock. The bindings keep the object outside the scopes that release the
  // lock, so it is held again here.
  ~HeldBuffer() { PyBuffer_Release(&view_); }
  // A copy would release the same view twice.
  HeldBuffer(const HeldBuffer&) = delete;
  HeldBuffer& operator=(const HeldBuffer&) = delete;
  // Samples are never converted; bytes are taken as the track tool takes a file.
  Source AsSource(bool samples) const {
    const char* data = static_cast<const char*>(view_.buf);
    // The length counts bytes whatever the item type: 100 samples of 16 bits give 200.
    const size_t size = static_cast<size_t>(view_.len);
    return samples ? Source::Samples(data, size) : Source::Bytes(data, size);
  }

 private:
  Py_buffer view_{};
};

// Bytes and samples have no path and give None. Other paths go through the file system's decoding,
// so a name that is not valid text can still be shown.
py::object PathObject(const std::string& path) {
  if (path.empty()) return py::none();
  return py::reinterpret_steal<py::object>(
      PyUnicode_DecodeFSDefaultAndSize(path.data(), static_cast<Py_ssize_t>(path.size())));
}

void RaiseFileFailure(const FileFailure& failure) {
  const py::object path = PathObject(failure.path);
  // Without an errno there is no subclass to choose, so the path goes into the message itself,
  // quoted by its repr.
  if (failure.number == 0) {
    PyErr_SetObject(PyExc_OSError, py::str("{}: {!r}").format(failure.what(), path).ptr());
    return;
  }
  // Python spreads the tuple into the arguments errno, strerror and filename of OSError, whose
  // constructor picks the subclass from the number.
  PyErr_SetObject(PyExc_OSError, py::make_tuple(failure.number, failure.what(), path).ptr());
}

// The per-frame table's columns as the track tool writes them.
py::dict FrameColumns(const TrackResult& result) {
  const auto& frames = result.track.frames;
  return RecordColumns(frames.size(), [&](size_t i) { return tables::FrameRecord(i, frames[i]); });
}

// Works on C++ data alone while the lock is released. If the analysis throws, the lock is taken
// back as the exception leaves this function, before pybind11 turns it into a Python error.
TrackResult Track(const Source& source, const std::string& threshold, const std::string& arithmetic,
                  long long workers) {
  const CallSettings settings = ParseCallSettings(threshold, arithmetic, workers);
  py::gil_scoped_release unlocked;
  return TrackSource(source, settings);
}

// Marks into a file in memory, then reads that into a bytes object of exactly its size. The lock
// is released twice because the object between the two steps has to be allocated with it held.
py::bytes MarkedCopy(const Source& source, const std::string& threshold, const std::string& arithmetic,
                     long long workers) {
  const CallSettings settings = ParseCallSettings(threshold, arithmetic, workers);
  platform::RawFile copy;
  uint64_t size = 0;
  {
    py::gil_scoped_release unlocked;
    MarkSource(source, settings, copy);
    if (!copy.Size(size)) ThrowFileFailure(copy, "");
  }
  // A null pointer makes Python allocate the object without filling it. Writing into it is allowed
  // here since no other code has a reference to it yet.
  py::bytes bytes(nullptr, static_cast<size_t>(size));
  char* data = PyBytes_AS_STRING(bytes.ptr());
  size_t delivered = 0;
  bool read = false;
  {
    py::gil_scoped_release unlocked;
    read = copy.ReadAt(0, data, static_cast<size_t>(size), delivered);
  }
  // A short read would leave uninitialised bytes at the end of the result, so it counts as a
  // failure.
  if (!read || delivered != size) ThrowFileFailure(copy, "");
  return bytes;
}

py::bytes ToneFile(int half_hz_step) {
  // Checked before the cast to 16 bits, which would otherwise let 65538 wrap round to 2 and pass
  // as a valid step.
  if (half_hz_step < 2 || half_hz_step > 10998)
    throw std::invalid_argument("the tone's half-hertz step must lie between 2 and 10998");
  std::string bytes;
  {
    py::gil_scoped_release unlocked;
    tone::ToneSamples samples;
    tone::SynthesiseToneFast(static_cast<uint16_t>(half_hz_step), samples);
    bytes = tone::ToneFileBytes(tone::FillToneHeader(), samples);
  }
  // Copies the finished string, since creating the Python object needs the lock again.
  return py::bytes(bytes);
}

}  // namespace
}  // namespace vsa_python

PYBIND11_MODULE(_vsa, m) {
  using namespace vsa_python;
  m.doc() = "The analysis core of the package vsa; call it through vsa, which checks the arguments.";
  m.attr("version") = VSA_VERSION;
  // Without this translator pybind11 would raise FileFailure as a plain RuntimeError, its base
  // being std::runtime_error. Other exceptions leave the lambda uncaught and go on to the next
  // translator, so std::invalid_argument still becomes ValueError.
  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const FileFailure& file_failure) {
      RaiseFileFailure(file_failure);
    }
  });

  // No constructor is bound, so Python obtains these objects from track_file and track_bytes.
  // Their methods read the stored result and do not analyse again.
  py::class_<TrackResult>(m, "TrackCore", "One recording's analysis frame by frame.")
      .def("columns", &FrameColumns, "The per-frame table's columns as numpy arrays.")
      .def("summary", [](const TrackResult& r) { return RecordValues(tables::CorpusRecord(r.row)); },
           "The recording's row of the track tool's summary table as values.")
      .def("csv", [](const TrackResult& r) { return py::bytes(tables::TrackCsv(r.track)); },
           "The per-frame table as the track tool writes it.");

  m.def("track_file", [](const std::string& path, const std::string& threshold, const std::string& arithmetic,
                         long long workers) {
          return Track(Source::File(path), threshold, arithmetic, workers);
        },
        py::arg("path"), py::arg("threshold"), py::arg("arithmetic"), py::arg("workers"));
  m.def("track_bytes", [](const py::object& data, bool samples, const std::string& threshold,
                          const std::string& arithmetic, long long workers) {
          // The source made from it merely points into the caller's memory, so the buffer must
          // stay held until Track returns. Python also refuses to resize a bytearray while it is
          // held.
          const HeldBuffer held(data);
          return Track(held.AsSource(samples), threshold, arithmetic, workers);
        },
        py::arg("data"), py::arg("samples"), py::arg("threshold"), py::arg("arithmetic"), py::arg("workers"));
  m.def("marked_copy_file", [](const std::string& path, const std::string& threshold,
                               const std::string& arithmetic, long long workers) {
          return MarkedCopy(Source::File(path), threshold, arithmetic, workers);
        },
        py::arg("path"), py::arg("threshold"), py::arg("arithmetic"), py::arg("workers"));
  m.def("marked_copy_bytes", [](const py::object& data, bool samples, const std::string& threshold,
                                const std::string& arithmetic, long long workers) {
          // Held through both the marking and the copying out, for the same reason as in
          // track_bytes.
          const HeldBuffer held(data);
          return MarkedCopy(held.AsSource(samples), threshold, arithmetic, workers);
        },
        py::arg("data"), py::arg("samples"), py::arg("threshold"), py::arg("arithmetic"), py::arg("workers"));
  m.def("read_raw", &ReadRawSamples, py::arg("path"));
  m.def("read_converted", &ReadConvertedSamples, py::arg("path"));
  m.def("tone", &ToneFile, py::arg("half_hz_step"));
}
