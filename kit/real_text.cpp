#include "kit/real_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

constexpr int kSignificantDigits = 11;
constexpr int64_t kCarryLimit = 100000000000;  // 10^11: a round-up that adds a digit

// A Real6 has at most about 130 significant decimal digits, so this many
// fraction digits give its exact expansion and printf rounds nothing.
constexpr int kExactFractionDigits = 160;

struct Decimal {
  int64_t digits = 0;  // the eleven significant digits as one number
  int exponent = 0;
};

Decimal RoundedDecimal(double magnitude) {
  char exact[kExactFractionDigits + 16];  // d.ddd...e±XX
  std::snprintf(exact, sizeof exact, "%.*e", kExactFractionDigits, magnitude);
  Decimal d;
  d.digits = exact[0] - '0';
  for (int i = 1; i < kSignificantDigits; ++i) d.digits = d.digits * 10 + (exact[i + 1] - '0');
  d.exponent = std::atoi(std::strchr(exact, 'e') + 1);
  if (exact[kSignificantDigits + 1] >= '5') ++d.digits;
  if (d.digits == kCarryLimit) {
    d.digits /= 10;
    ++d.exponent;
  }
  return d;
}

}  // namespace

std::string ScientificText(Real6 value) {
  const double v = value.Value();
  const Decimal d = v == 0.0 ? Decimal() : RoundedDecimal(v < 0 ? -v : v);
  char text[32];
  std::snprintf(text, sizeof text, "%c%011lldE%c%02d", v < 0 ? '-' : ' ',
                static_cast<long long>(d.digits), d.exponent < 0 ? '-' : '+',
                d.exponent < 0 ? -d.exponent : d.exponent);
  std::string field(text);
  field.insert(2, ".");
  return field;
}

}  // namespace kit
