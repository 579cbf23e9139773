#pragma once
// A small file system for one test, to fill: a tmpfs of a given size
// mounted in a mount namespace private to the test process, so no other
// process sees it and it goes when the process ends. Needs root; where it
// cannot be had, Problem() says why.

#include <cstddef>
#include <string>

namespace hardening {

class SmallDisk {
 public:
  SmallDisk(const std::string& mount_point, size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::string& Problem() const { return problem_; }

 private:
  std::string mount_point_;
  std::string problem_;
};

}  // namespace hardening
