// libsndfile decodes MPEG audio through libmpg123, which prints its warnings
// ("Xing stream size off by more than 1%", resyncs) on standard error
// itself, past the program's prefix. Every decoder handle it makes is made
// quiet here; what the warnings were about is told by the program's own
// checks (a cut-short stream) or by the decoder's error.

#include <mpg123.h>

namespace {

mpg123_handle* Quiet(mpg123_handle* handle) {
  if (handle != nullptr) mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  return handle;
}

}  // namespace

#ifdef _WIN32
// Linked statically: the link wraps libsndfile's calls (--wrap=mpg123_new),
// and the library's own function is __real_mpg123_new.
extern "C" mpg123_handle* __real_mpg123_new(const char* decoder, int* error);
extern "C" mpg123_handle* __wrap_mpg123_new(const char* decoder, int* error) {
  return Quiet(__real_mpg123_new(decoder, error));
}
#else
#include "platform/next_definition.h"

// The shared libsndfile finds this definition first.
extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error) {
  using Make = mpg123_handle* (*)(const char*, int*);
  static const Make make = reinterpret_cast<Make>(platform::NextDefinition("mpg123_new"));
  if (make == nullptr) {
    if (error != nullptr) *error = MPG123_ERR;
    return nullptr;
  }
  return Quiet(make(decoder, error));
}
#endif
