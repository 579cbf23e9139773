#include "platform/process.h"

#include <cstdlib>
#include <vector>

namespace platform {

namespace {
std::vector<std::string>& Arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}
}  // namespace

void StartProcess(int argc, char** argv) {
  Arguments().assign(argv, argv + argc);
}

void EndProcess(int exit_code) { std::exit(exit_code); }

std::string Argument(int index) {
  const auto& arguments = Arguments();
  return index >= 0 && static_cast<size_t>(index) < arguments.size() ? arguments[index] : "";
}

}  // namespace platform
