/*
 * Moving hands the descriptor over and leaves the source at -1, so a single object owns each open
 * file.
 */
#include "platform/raw_file.h"

namespace platform {

RawFile::RawFile(RawFile&& other) noexcept : fd_(other.fd_), error_(other.error_) {
  other.fd_ = -1;
}

RawFile& RawFile::operator=(RawFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    error_ = other.error_;
    other.fd_ = -1;
  }
  return *this;
}

}  // namespace platform
