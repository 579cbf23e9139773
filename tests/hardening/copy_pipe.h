#pragma once
// The marked copy's name made a FIFO that the test reads, one page at a
// time: the analyser cannot run more than a page ahead of the test, so the
// test holds it inside pass 2 for as long as it likes.

#include <string>

namespace hardening {

class CopyPipe {
 public:
  explicit CopyPipe(const std::string& path);
  ~CopyPipe();
  CopyPipe(const CopyPipe&) = delete;
  CopyPipe& operator=(const CopyPipe&) = delete;

  // Reads until at least `count` bytes have come; false when the watchdog ran out.
  bool ReadAtLeast(size_t count);
  // Once the writer has gone: reads what is left.
  void Drain();
  const std::string& Received() const { return received_; }

 private:
  bool ReadSome(int milliseconds);

  int fd_ = -1;
  std::string received_;
};

}  // namespace hardening
