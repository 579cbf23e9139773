/*
 * Builds the copy's name; a.b.wav and a.c.wav both give a.vsa.
 */
#include "zolvex/out_name.h"

namespace zolvex {

std::string OutName(const std::string& in_name) {
  const size_t stop = in_name.find('.');
  if (stop == std::string::npos) return in_name + ".vsa";
  return in_name.substr(0, stop + 1) + "vsa";
}

}  // namespace zolvex
