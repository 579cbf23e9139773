/*
 * Turns the text of table fields into Python values: a dict of scalars for one record, or a dict
 * of numpy arrays for many rows. Both ways choose the type with TypeOf and parse with IntOf and
 * FloatOf, so they agree on a value. For columns, the first record settles names and types, the
 * arrays are allocated with the interpreter's lock held, and their raw memory is then filled
 * without it.
 */
#include "python/record_values.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace py = pybind11;

namespace vsa_python {
namespace {

enum class ValueType { kInt, kFloat, kBool, kText };

ValueType TypeOf(const tables::TableField& field) {
  switch (field.kind) {
    case tables::FieldKind::kNumber:
      // "12" becomes an int and "12.0" a float, though both are numbers of the same kind.
      return field.text.find('.') == std::string::npos ? ValueType::kInt : ValueType::kFloat;
    case tables::FieldKind::kFlag: return ValueType::kBool;
    case tables::FieldKind::kWord:
    case tables::FieldKind::kText: return ValueType::kText;
  }
  return ValueType::kText;
}

int64_t IntOf(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }
double FloatOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

py::object Value(const tables::TableField& field) {
  switch (TypeOf(field)) {
    case ValueType::kInt: return py::int_(IntOf(field.text));
    case ValueType::kFloat: return py::float_(FloatOf(field.text));
    case ValueType::kBool: return py::bool_(field.text == "1");
    case ValueType::kText: break;
  }
  return py::reinterpret_steal<py::object>(
      PyUnicode_DecodeFSDefaultAndSize(field.text.data(), static_cast<Py_ssize_t>(field.text.size())));
}

// One column's buffer, filled row by row.
struct Column {
  ValueType type;
  // Borrowed from the numpy array, which the dict of columns keeps alive.
  void* data;
  void Set(size_t row, const std::string& text) const {
    switch (type) {
      case ValueType::kInt: static_cast<int64_t*>(data)[row] = IntOf(text); break;
      case ValueType::kFloat: static_cast<double*>(data)[row] = FloatOf(text); break;
      case ValueType::kBool: static_cast<bool*>(data)[row] = text == "1"; break;
      case ValueType::kText: break;
    }
  }
};

template <class T>
void* NewColumn(py::dict& columns, const char* name, size_t rows) {
  // The elements start uninitialised; the row loop of RecordColumns has to write them.
  py::array_t<T> column(static_cast<py::ssize_t>(rows));
  columns[name] = column;
  return column.mutable_data();
}

}  // namespace

py::dict RecordValues(const tables::TableRecord& record) {
  py::dict values;
  for (const tables::TableField& field : record) values[field.name] = Value(field);
  return values;
}

py::dict RecordColumns(size_t rows, const std::function<tables::TableRecord(size_t)>& record_of) {
  py::dict columns;
  std::vector<Column> buffers;
  // A number must keep its point, or its lack of one, in later rows: "1.5" in a column begun as
  // int would be stored as 1.
  for (const tables::TableField& field : record_of(0)) {
    const ValueType type = TypeOf(field);
    switch (type) {
      case ValueType::kInt: buffers.push_back({type, NewColumn<int64_t>(columns, field.name, rows)}); break;
      case ValueType::kFloat: buffers.push_back({type, NewColumn<double>(columns, field.name, rows)}); break;
      case ValueType::kBool: buffers.push_back({type, NewColumn<bool>(columns, field.name, rows)}); break;
      case ValueType::kText: throw std::logic_error(std::string("no column of text: ") + field.name);
    }
  }
  // From here on record_of must not touch Python objects. Being declared after the dict, this
  // gives the lock back before the dict can be destroyed, even when a row throws.
  py::gil_scoped_release unlocked;
  for (size_t row = 0; row < rows; ++row) {
    const tables::TableRecord record = record_of(row);
    // Fields are matched by position, so a record must list them in the order of the first.
    for (size_t i = 0; i < buffers.size(); ++i) buffers[i].Set(row, record[i].text);
  }
  return columns;
}

}  // namespace vsa_python
