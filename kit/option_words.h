#pragma once
// The command lines of the tools with options: short options (-o DIR,
// -oDIR, bundled as -dc1 for -d -c 1) and long ones (--output DIR,
// --output=DIR) anywhere before "--";
// every other word, and every word after "--", is an operand. A lone "-"
// is an operand too.

#include <functional>
#include <string>
#include <vector>

namespace kit {

// The operand that names standard input.
constexpr char kStandardInput[] = "-";

// -j N of the tools that work on files side by side: 1 to a few thousand.
// False with the error.
bool ParseJobs(const std::string& text, unsigned& jobs, std::string& error);

struct OptionSpec {
  int id;
  char short_name;  // 0: none
  const char* long_name;
  bool takes_value;
};

// Takes an option with its value; false ends the walk (a bad value, with
// the error set, or an option such as --help that ends the command line).
using ApplyOption = std::function<bool(int id, const std::string& value)>;

// `args` without the program name. False when an option is unknown, lacks
// its value or is given one it does not take (`error` says which), or when
// `apply` ended the walk.
bool ParseOptionWords(const std::vector<std::string>& args, const std::vector<OptionSpec>& known,
                      const ApplyOption& apply, std::vector<std::string>& operands,
                      std::string& error);

}  // namespace kit
