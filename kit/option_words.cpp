#include "kit/option_words.h"

#include "kit/display_name.h"

namespace kit {

namespace {

struct Words {
  const std::vector<std::string>& args;
  size_t next = 0;
  bool More() const { return next < args.size(); }
  const std::string& Take() { return args[next++]; }
};

const OptionSpec* Find(const std::vector<OptionSpec>& known, bool is_long,
                       const std::string& name) {
  for (const OptionSpec& option : known) {
    if (is_long ? name == option.long_name : option.short_name != 0 && option.short_name == name[0])
      return &option;
  }
  return nullptr;
}

// One option word (and its value word, if it takes one from the next word).
bool TakeOption(const std::string& word, Words& words, const std::vector<OptionSpec>& known,
                const ApplyOption& apply, std::string& error) {
  const bool is_long = word.compare(0, 2, "--") == 0;
  const size_t equals = is_long ? word.find('=') : std::string::npos;
  const std::string name = is_long ? word.substr(2, equals - 2) : word.substr(1, 1);
  const OptionSpec* option = Find(known, is_long, name);
  const std::string shown = "'" + DisplayName(is_long ? "--" + name : "-" + name) + "'";
  if (option == nullptr) {
    error = "unknown option " + (is_long ? shown : "'" + DisplayName(word) + "'");
    return false;
  }
  const bool joined = is_long ? equals != std::string::npos : word.size() > 2;
  if (!option->takes_value && joined) {
    error = "option " + shown + " takes no value";
    return false;
  }
  std::string value;
  if (option->takes_value && joined) {
    value = is_long ? word.substr(equals + 1) : word.substr(2);
  } else if (option->takes_value) {
    if (!words.More()) {
      error = "option " + shown + " needs a value";
      return false;
    }
    value = words.Take();
  }
  return apply(option->id, value);
}

}  // namespace

bool ParseOptionWords(const std::vector<std::string>& args, const std::vector<OptionSpec>& known,
                      const ApplyOption& apply, std::vector<std::string>& operands,
                      std::string& error) {
  Words words{args};
  bool only_operands = false;
  while (words.More()) {
    const std::string& word = words.Take();
    if (only_operands || word.size() < 2 || word[0] != '-') {
      operands.push_back(word);
    } else if (word == "--") {
      only_operands = true;
    } else if (!TakeOption(word, words, known, apply, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace kit
