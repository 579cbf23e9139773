// The command-line checks of the analyser and of the generator
// (OutputPath StartFreq EndFreq) on arguments split from the input at NUL
// bytes, which no argument can hold. The numbers are held against the model
// of what their text means; the generator's checks also against their order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "analysis/threshold_text.h"
#include "kalimbo/tone_args.h"
#include "kit/console_kit.h"
#include "platform/directory_search.h"
#include "tests/fuzz/int32_text_model.h"
#include "zolvex/command_line.h"

namespace {

// The arguments are printed in quotes so that empty ones and blanks can be seen when the failing
// command is repeated.
void Require(bool holds, const char* what, const std::vector<std::string>& arguments) {
  if (holds) return;
  std::fprintf(stderr, "%s; arguments:", what);
  for (const std::string& argument : arguments)
    std::fprintf(stderr, " \"%s\"", argument.c_str());
  std::fprintf(stderr, "\n");
  std::abort();
}

// The result is exactly three arguments. The NUL that ends the third one starts a fourth, which
// stops the loop and is cut off by the resize. Too few are filled up with empty ones: "a", NUL,
// "b" gives "a", "b" and "".
std::vector<std::string> SplitArguments(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments(1);
  for (size_t i = 0; i < size && arguments.size() <= 3; ++i) {
    if (data[i] == 0)
      arguments.emplace_back();
    else
      arguments.back() += static_cast<char>(data[i]);
  }
  arguments.resize(3);
  return arguments;
}

// No value and a value out of range both come back empty, so a caller that must tell them apart
// has to keep the number it passed in.
std::optional<int32_t> InRange(std::optional<int32_t> value, int32_t low, int32_t high) {
  return value && *value >= low && *value <= high ? value : std::nullopt;
}

// `value` is set exactly when the verdict is kAccepted. "50%" gives 50 in percent mode, and "100%"
// and a plain "50" are numbers out of range, so kInvalid. A lone "%" leaves an empty text, and "5
// %" leaves a blank behind the digit; both are kNonNumeric.
analysis::ThresholdVerdict ModelVerdict(const std::string& text, std::optional<int32_t>& value,
                                       bool& percent) {
  percent = !text.empty() && text.back() == '%';
  const auto number = fuzz::Int32TextModel(percent ? text.substr(0, text.size() - 1) : text);
  value = percent ? InRange(number, 1, 99) : InRange(number, 80, 120);
  return !number  ? analysis::ThresholdVerdict::kNonNumeric
         : !value ? analysis::ThresholdVerdict::kInvalid
                  : analysis::ThresholdVerdict::kAccepted;
}

void CheckThreshold(const std::string& text) {
  std::optional<int32_t> value;
  bool percent = false;
  const analysis::ThresholdVerdict want = ModelVerdict(text, value, percent);
  analysis::Threshold threshold;
  const analysis::ThresholdVerdict verdict = analysis::ParseThreshold(text, threshold);
  Require(verdict == want, "threshold verdict", {text});
  // For a rejected text only the verdict is compared, not what the threshold then holds.
  if (!value) return;
  Require(threshold.percent_mode == percent, "threshold mode", {text});
  // The typed number runs from 80 to 120 and the stored index from 0: "80" is held to 0 and "120"
  // to 40.
  Require(percent ? threshold.percent == *value : threshold.index == *value - 80,
          "threshold value", {text});
}

// One successful Next is enough. The search is the platform layer's own and not a model, so the
// check covers the message and its place in the order rather than the matching.
bool MatchesAnyFile(const std::string& pattern) {
  platform::FoundFile found;
  return platform::DirectorySearch(pattern).Next(found);
}

// The analyser's five checks in their order.
void CheckAnalyserArguments(const std::vector<std::string>& arguments) {
  std::optional<int32_t> value;
  bool percent = false;
  const analysis::ThresholdVerdict verdict = ModelVerdict(arguments[2], value, percent);
  std::string kept_path = arguments[1];
  // Just one slash is dropped: "out//" becomes "out/", and "/" becomes empty.
  if (!kept_path.empty() && kept_path.back() == '/') kept_path.pop_back();
  // The first failing check decides the message. The empty threshold has to come before the
  // verdict, since the model calls an empty text non-numeric. The disk is looked at only once the
  // threshold is accepted.
  const char* want = arguments[2].empty() ? "Incomplete Command Line."
                     : verdict == analysis::ThresholdVerdict::kNonNumeric ? "Non-numeric Threshold Value."
                     : verdict == analysis::ThresholdVerdict::kInvalid    ? "Invalid Threshold Value."
                     : !MatchesAnyFile(arguments[0])                      ? "Can't Find Input Files."
                     : !kit::IsDirectory(kept_path)                       ? "Invalid Ouput Path."
                                                                          : "";
  zolvex::RunState state;
  state.input_files = arguments[0];
  state.output_path = arguments[1];
  state.threshold_typed = arguments[2];
  Require(zolvex::CheckCommandLine(state) == want, "analyser message", arguments);
  // The check is expected to drop the slash in the state itself, which is compared only when no
  // message came back.
  if (*want == '\0') Require(state.output_path == kept_path, "analyser output path", arguments);
}

void CheckGeneratorArguments(const std::vector<std::string>& arguments) {
  const std::string& path = arguments[0];
  // Text that is no number, 0 and 5500 all end up empty here, as the generator has one message for
  // all of them.
  const auto start = InRange(fuzz::Int32TextModel(arguments[1]), 1, 5499);
  const auto end = InRange(fuzz::Int32TextModel(arguments[2]), 1, 5499);
  // Here the directory comes before the numbers and is tested as typed, with its slash. The two
  // frequencies are compared only after both are known to hold a value; equal ones are accepted.
  const char* want = arguments[2].empty()          ? "Incomplete Command Line."
                     : !kit::IsDirectory(path)     ? "Invalid Ouput Path."
                     : !start                      ? "Invalid StartFreq."
                     : !end                        ? "Invalid EndFreq."
                     : *start > *end               ? "Invalid command line: StartFreq > EndFreq."
                                                   : "";
  const kalimbo::ToneArgsCheck check = kalimbo::CheckToneArgs(path, arguments[1], arguments[2]);
  Require(check.message == want, "generator message", arguments);
  if (!check.message.empty()) return;
  const std::string kept_path =
      !path.empty() && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
  Require(check.args.output_path == kept_path, "generator output path", arguments);
  Require(check.args.start_freq == *start && check.args.end_freq == *end,
          "generator frequencies", arguments);
}

}  // namespace

// The third argument serves three times: as a threshold by itself, as the analyser's threshold and
// as the generator's EndFreq. An input without two NUL bytes leaves it empty, so both programs
// must then call the command line incomplete.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> arguments = SplitArguments(data, size);
  CheckThreshold(arguments[2]);
  CheckAnalyserArguments(arguments);
  CheckGeneratorArguments(arguments);
  return 0;
}
