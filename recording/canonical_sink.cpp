/*
 * Collects a wave file in a string or on disk, its header written last into room kept at the
 * front. StringSink takes that room when it is made, FileSink at its first PutData. Data is
 * appended behind it until Close sets the length and fills in the header.
 */
#include "recording/canonical_sink.h"

#include <cstring>

namespace recording {

StringSink::StringSink(std::string& bytes) : bytes_(bytes) {
  bytes_.assign(kit::kCanonicalHeaderBytes, '\0');
}

bool StringSink::PutData(const char* bytes, size_t count, std::string&) {
  bytes_.append(bytes, count);
  return true;
}

bool StringSink::Close(const kit::CanonicalHeader& header, uint64_t data_bytes, std::string&) {
  // Cuts surplus data and also fills a shortfall with zeros, whereas FileSink only cuts.
  bytes_.resize(kit::kCanonicalHeaderBytes + data_bytes, '\0');
  std::memcpy(&bytes_[0], header.data(), header.size());
  return true;
}

bool FileSink::Failed(std::string& reason) {
  reason = "cannot write " + shown_ + ": " + file_.ErrorText();
  return false;
}

// The header's room is taken with the first data, so that a file sink made
// and never used writes nothing.
bool FileSink::PutData(const char* bytes, size_t count, std::string& reason) {
  if (!started_) {
    const char room[kit::kCanonicalHeaderBytes] = {};
    if (!file_.Write(room, sizeof room)) return Failed(reason);
    started_ = true;
  }
  if (!file_.Write(bytes, count)) return Failed(reason);
  data_bytes_ += count;
  return true;
}

bool FileSink::Close(const kit::CanonicalHeader& header, uint64_t data_bytes, std::string& reason) {
  // An empty write takes the header's room even if no data ever came.
  if (!PutData(nullptr, 0, reason)) return false;
  if (data_bytes_ > data_bytes && !file_.Truncate(kit::kCanonicalHeaderBytes + data_bytes)) return Failed(reason);
  if (!file_.WriteAt(0, header.data(), header.size())) return Failed(reason);
  return true;
}

}  // namespace recording
