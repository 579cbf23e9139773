#pragma once
// The run-time error report: "Runtime error NNN at LOCATION." on the console,
// exit code NNN. C++ checks nothing by itself, so every place where a value
// could leave its range guards through this facility.

namespace kit {

enum class RuntimeCode : int {
  kDivisionByZero = 200,
  kRangeCheck = 201,
  kHeapOverflow = 203,
  kRealOverflow = 205,
  kInvalidOperation = 207,
  kIntegerOverflow = 215,
};

// `location` is the source file; the report adds ":line".
[[noreturn]] void RuntimeError(RuntimeCode code, const char* location, int line);

}  // namespace kit

#define VSA_RUNTIME_ERROR(code) ::kit::RuntimeError((code), __FILE__, __LINE__)
// Range check of a narrowing or an index: run-time error 201 when false.
#define VSA_RANGE_CHECK(condition) \
  do {                             \
    if (!(condition)) VSA_RUNTIME_ERROR(::kit::RuntimeCode::kRangeCheck); \
  } while (0)
