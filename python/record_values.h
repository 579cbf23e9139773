#pragma once
// The tables' fields as Python values, as a CSV reader such as pandas makes
// them of the written text: a number with a point a float, one without an
// int, a flag a bool, a word or a text a str (bytes that are no UTF-8 as
// the file system's decoding gives them back).

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>

#include "tables/table_record.h"

namespace vsa_python {

pybind11::dict RecordValues(const tables::TableRecord& record);

// The records of `rows` rows as a numpy array per field, their kinds those
// of the first row; numbers and flags only.
pybind11::dict RecordColumns(size_t rows, const std::function<tables::TableRecord(size_t)>& record_of);

}  // namespace vsa_python
