/*
 * Walks a command line word by word, parting operands from options and handing each option to the
 * caller's callback as it is met. The long and short option parsers share one cursor with the main
 * loop, so a value taken from the next word is not seen again as an option or operand. When a word
 * fails, the options before it have already been applied and the operands before it stored.
 */
#include "kit/option_words.h"

#include "kit/display_name.h"
#include "kit/number_text.h"

namespace kit {

namespace {

struct Words {
  const std::vector<std::string>& args;
  size_t next = 0;
  bool More() const { return next < args.size(); }
  // More() must be true: the index is not checked here.
  const std::string& Take() { return args[next++]; }
};

const OptionSpec* Find(const std::vector<OptionSpec>& known, bool is_long,
                       const std::string& name) {
  for (const OptionSpec& option : known) {
    // A short name is compared by its one character; the test for 0 leaves out options that have
    // none.
    if (is_long ? name == option.long_name : option.short_name != 0 && option.short_name == name[0])
      return &option;
  }
  return nullptr;
}

// The value of an option that takes one: joined to it, or the next word.
bool TakeValue(const OptionSpec& option, const std::string& shown, bool joined, std::string joined_value,
               Words& words, const ApplyOption& apply, std::string& error) {
  // An empty joined value still counts: "--output=" passes "" on. Otherwise the next word is taken
  // whatever it looks like, even "-d" or "--".
  if (!joined && !words.More()) {
    error = "option " + shown + " needs a value";
    return false;
  }
  return apply(option.id, joined ? joined_value : words.Take());
}

bool TakeLongOption(const std::string& word, Words& words, const std::vector<OptionSpec>& known,
                    const ApplyOption& apply, std::string& error) {
  const size_t equals = word.find('=');
  // For "--output=DIR" equals is 8, and 6 characters from 2 give "output". Without '=' the count
  // stays huge and substr stops at the word's end.
  const std::string name = word.substr(2, equals - 2);
  const OptionSpec* option = Find(known, true, name);
  const std::string shown = "'" + DisplayName("--" + name) + "'";
  const bool joined = equals != std::string::npos;
  if (option == nullptr) {
    error = "unknown option " + shown;
    return false;
  }
  if (option->takes_value) return TakeValue(*option, shown, joined, joined ? word.substr(equals + 1) : "", words, apply, error);
  if (joined) {
    error = "option " + shown + " takes no value";
    return false;
  }
  return apply(option->id, "");
}

// Short options may be bundled: "-dc1" is "-d -c 1". The first that takes
// a value takes the rest of the word, or the next word.
bool TakeShortOptions(const std::string& word, Words& words, const std::vector<OptionSpec>& known,
                      const ApplyOption& apply, std::string& error) {
  for (size_t at = 1; at < word.size(); ++at) {
    const OptionSpec* option = Find(known, false, word.substr(at, 1));
    const std::string shown = "'" + DisplayName("-" + word.substr(at, 1)) + "'";
    if (option == nullptr) {
      // An unknown first letter shows the whole word, a later one only itself: "-dx" with -d known
      // reports '-x'.
      error = "unknown option " + (at == 1 ? "'" + DisplayName(word) + "'" : shown);
      return false;
    }
    if (option->takes_value) {
      // In "-dc1" the c at 2 takes "1"; in "-dc" nothing follows it, so it takes the next word.
      const bool joined = at + 1 < word.size();
      return TakeValue(*option, shown, joined, joined ? word.substr(at + 1) : "", words, apply, error);
    }
    if (!apply(option->id, "")) return false;
  }
  return true;
}

}  // namespace

bool ParseOptionWords(const std::vector<std::string>& args, const std::vector<OptionSpec>& known,
                      const ApplyOption& apply, std::vector<std::string>& operands,
                      std::string& error) {
  Words words{args};
  bool only_operands = false;
  while (words.More()) {
    const std::string& word = words.Take();
    // Tested before "--", so that a second "--" is an operand.
    if (only_operands || word.size() < 2 || word[0] != '-') {
      operands.push_back(word);
    } else if (word == "--") {
      only_operands = true;
    } else if (word.compare(0, 2, "--") == 0 ? !TakeLongOption(word, words, known, apply, error)
                                              : !TakeShortOptions(word, words, known, apply, error)) {
      return false;
    }
  }
  return true;
}

// Up to this many: a number beyond any machine's processors is a slip.
constexpr int32_t kMostJobs = 4096;

bool ParseJobs(const std::string& text, unsigned& jobs, std::string& error) {
  int32_t number = 0;
  // The number is looked at only once the text has parsed, and `jobs` keeps its old value on
  // failure. "$10" is accepted too, as 16.
  if (TextToInt32(text, number) && number >= 1 && number <= kMostJobs) {
    jobs = static_cast<unsigned>(number);
    return true;
  }
  error = "jobs '" + DisplayName(text) + "' is not a number from 1 to " + std::to_string(kMostJobs);
  return false;
}

}  // namespace kit
