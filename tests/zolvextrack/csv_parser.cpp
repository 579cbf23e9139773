/*
 * Splits a text into records and fields in one forward pass. Table calls Record until the text
 * ends or an error is set, Record picks Quoted or Plain by a field's first character, and all of
 * them move the shared position at_. The error string is handed down by reference and ends both
 * loops, so a faulty text still returns the records read so far.
 */
#include "tests/zolvextrack/csv_parser.h"

namespace track_test {
namespace {

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  CsvTable Table() {
    CsvTable table;
    while (at_ < text_.size() && table.error.empty()) {
      table.records.push_back(Record(table.error));
    }
    return table;
  }

 private:
  bool AtRecordEnd() const {
    return at_ == text_.size() || text_[at_] == '\n' || text_.compare(at_, 2, "\r\n") == 0;
  }

  void SkipRecordEnd() { at_ += at_ == text_.size() ? 0 : text_[at_] == '\n' ? 1 : 2; }

  std::string Quoted(std::string& error) {
    std::string field;
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] != '"') {
        field += text_[at_];
      } else if (text_.compare(at_, 2, "\"\"") == 0) {
        field += '"';
        ++at_;
      } else {
        ++at_;
        if (!AtRecordEnd() && text_[at_] != ',') error = "text after a closing quote";
        return field;
      }
    }
    error = "a quoted field is never closed";
    return field;
  }

  std::string Plain(std::string& error) {
    std::string field;
    while (!AtRecordEnd() && text_[at_] != ',') {
      if (text_[at_] == '"' || text_[at_] == '\r') error = "a quote or CR in an unquoted field";
      field += text_[at_++];
    }
    return field;
  }

  CsvFields Record(std::string& error) {
    CsvFields fields;
    // A comma just before the record's end still gives a last, empty field: "a," is read as "a"
    // and "".
    while (error.empty()) {
      fields.push_back(at_ < text_.size() && text_[at_] == '"' ? Quoted(error) : Plain(error));
      if (AtRecordEnd()) break;
      ++at_;  // the comma
    }
    SkipRecordEnd();
    return fields;
  }

  const std::string& text_;
  size_t at_ = 0;
};

}  // namespace

CsvTable ParseCsv(const std::string& text) { return Reader(text).Table(); }

}  // namespace track_test
