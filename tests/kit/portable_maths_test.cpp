// The portable elementary functions: the nearest double of the exact value
// (from tests/kit/portable_maths_reference.py) across each function's range
// and where the C libraries are weakest, the C library's own results for
// the special values, and within a unit of a C library that is itself that
// close (glibc) everywhere.

#include "kit/portable_maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace kit {
namespace {

// The order must match kNames, which the failure messages index with these values: kAtan2 is 9 and
// picks "atan2".
enum Function { kExp, kLog, kLog10, kPow, kSin, kCos, kTan, kAtan, kAsin, kAtan2 };
const char* const kNames[] = {"exp", "log", "log10", "pow", "sin", "cos", "tan", "atan", "asin", "atan2"};

// Gives all the functions one signature, so that a table row can name any of them. Functions of
// one argument ignore y. For kAtan2, x is the first argument, the ordinate: the row {1, -1} means
// atan2(1, -1), about 2.356, and not atan2(-1, 1).
double Portable(Function f, double x, double y) {
  switch (f) {
    case kExp: return PortableExp(x);
    case kLog: return PortableLog(x);
    case kLog10: return PortableLog10(x);
    case kPow: return PortablePow(x, y);
    case kSin: return PortableSin(x);
    case kCos: return PortableCos(x);
    case kTan: return PortableTan(x);
    case kAtan: return PortableAtan(x);
    case kAsin: return PortableAsin(x);
    case kAtan2: return PortableAtan2(x, y);
  }
  // Each enumerator returns from the switch, so only a value outside the enum gets here. Leaving
  // out a default label lets compilers that check enum switches report a function that was added
  // without a case.
  return 0;
}

// Must pass x and y on in the same order as Portable, because the comparisons hand one row to
// both.
double Library(Function f, double x, double y) {
  switch (f) {
    case kExp: return std::exp(x);
    case kLog: return std::log(x);
    case kLog10: return std::log10(x);
    case kPow: return std::pow(x, y);
    case kSin: return std::sin(x);
    case kCos: return std::cos(x);
    case kTan: return std::tan(x);
    case kAtan: return std::atan(x);
    case kAsin: return std::asin(x);
    case kAtan2: return std::atan2(x, y);
  }
  return 0;
}

// Copies the pattern with memcpy, since reading a double through a uint64_t pointer would break
// the aliasing rules. Comparing patterns is stricter than ==: it tells -0.0 from 0.0.
uint64_t Bits(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Doubles between a and b, both finite and of one sign.
uint64_t UnitsApart(double a, double b) {
  // Within one sign the patterns of neighbouring doubles differ by one, even across a power of
  // two: 1.0 is 0x3FF0000000000000 and the double below it 0x3FEFFFFFFFFFFFFF. With different
  // signs the top bit would put the two about 2^63 or more apart. Taking the smaller from the
  // larger keeps the unsigned difference from wrapping.
  const uint64_t p = Bits(a), q = Bits(b);
  return p > q ? p - q : q - p;
}

struct Reference {
  Function function;
  // The second entry is 0 for the functions of one argument.
  double args[2];
  double nearest;
};

// Hexadecimal literals state each double exactly, with no decimal conversion in between: 0x1.8p+1
// is 1.5 * 2 = 3. Some rows test the reduction of large or awkward angles. The sine of
// 0x1.921fb54442d18p+1, the double nearest pi, is about 1.22e-16, the part of pi that the double
// leaves out; reducing with pi held in one double would give 0. Others reach subnormals, such as
// pow(0.5, 1024) = 2^-1024.
const Reference kPortableReference[] = {
    {kExp, {0x1.0000000000000p+0, 0x0.0p+0}, 0x1.5bf0a8b145769p+1},
    {kExp, {-0x1.0000000000000p+0, 0x0.0p+0}, 0x1.78b56362cef38p-2},
    {kExp, {0x1.0000000000000p-30, 0x0.0p+0}, 0x1.0000000400000p+0},
    {kExp, {-0x1.8000000000000p-20, 0x0.0p+0}, 0x1.ffffd00002400p-1},
    {kExp, {0x1.0000000000000p-1, 0x0.0p+0}, 0x1.a61298e1e069cp+0},
    {kExp, {0x1.62ccccccccccdp+6, 0x0.0p+0}, 0x1.f4705bbffae5cp+127},
    {kExp, {0x1.6240000000000p+9, 0x0.0p+0}, 0x1.1bf058bc994adp+1022},
    {kExp, {-0x1.61c0000000000p+9, 0x0.0p+0}, 0x1.39b42358bdf31p-1021},
    {kExp, {0x1.14d2f5dbb9cfap-15, 0x0.0p+0}, 0x1.000229a842684p+0},
    {kLog, {0x1.0000000000000p+1, 0x0.0p+0}, 0x1.62e42fefa39efp-1},
    {kLog, {0x1.4000000000000p+3, 0x0.0p+0}, 0x1.26bb1bbb55516p+1},
    {kLog, {0x1.0000000000001p+0, 0x0.0p+0}, 0x1.fffffffffffffp-53},
    {kLog, {0x1.fffffffffffffp-1, 0x0.0p+0}, -0x1.0000000000000p-53},
    {kLog, {0x1.56e1fc2f8f359p-997, 0x0.0p+0}, -0x1.5963447f87fb5p+9},
    {kLog, {0x1.e42d130773b76p+1023, 0x0.0p+0}, 0x1.62dd08fdc6f88p+9},
    {kLog, {0x0.0000000000001p-1022, 0x0.0p+0}, -0x1.74385446d71c3p+9},
    {kLog, {0x1.8000000000000p-1, 0x0.0p+0}, -0x1.269621134db92p-2},
    {kLog, {0x1.6a09e667f3bcdp+0, 0x0.0p+0}, 0x1.62e42fefa39f0p-2},
    {kLog10, {0x1.f400000000000p+9, 0x0.0p+0}, 0x1.8000000000000p+1},
    {kLog10, {0x1.0000000000000p+1, 0x0.0p+0}, 0x1.34413509f79ffp-2},
    {kLog10, {0x1.4f8b588e368f1p-17, 0x0.0p+0}, -0x1.4000000000000p+2},
    {kLog10, {0x1.8000000000000p+1, 0x0.0p+0}, 0x1.e8927964fd5fdp-2},
    {kLog10, {0x1.e42d130773b76p+1023, 0x0.0p+0}, 0x1.343afeb354b7ep+8},
    {kLog10, {0x1.999999999999ap-4, 0x0.0p+0}, -0x1.0000000000000p+0},
    {kSin, {0x1.0000000000000p+0, 0x0.0p+0}, 0x1.aed548f090ceep-1},
    {kSin, {0x1.0f0cf064dd592p+73, 0x0.0p+0}, -0x1.b453ab76bf397p-1},
    {kSin, {0x1.0c152382d7365p-1, 0x0.0p+0}, 0x1.fffffffffffffp-2},
    {kSin, {0x1.921fb54442d18p+1, 0x0.0p+0}, 0x1.1a62633145c07p-53},
    {kSin, {0x1.b7cdfd9d7bdbbp-34, 0x0.0p+0}, 0x1.b7cdfd9d7bdbbp-34},
    {kSin, {-0x1.4000000000000p+1, 0x0.0p+0}, -0x1.326af0dcfcab1p-1},
    {kSin, {0x1.7e43c8800759cp+996, 0x0.0p+0}, -0x1.a2c16b010e385p-1},
    {kSin, {0x1.86a0000000000p+16, 0x0.0p+0}, 0x1.24daa9c527e96p-5},
    {kCos, {0x1.0000000000000p+0, 0x0.0p+0}, 0x1.14a280fb5068cp-1},
    {kCos, {0x1.0f0cf064dd592p+73, 0x0.0p+0}, 0x1.0be2cef01c8f4p-1},
    {kCos, {0x1.921fb54442d18p+0, 0x0.0p+0}, 0x1.1a62633145c07p-54},
    {kCos, {-0x1.921fb54442d18p-1, 0x0.0p+0}, 0x1.6a09e667f3bcdp-1},
    {kCos, {0x1.4f8b588e368f1p-17, 0x0.0p+0}, 0x1.ffffffff920c8p-1},
    {kCos, {0x1.7e43c8800759cp+996, 0x0.0p+0}, -0x1.2699022adc4c1p-1},
    {kCos, {0x1.6300000000000p+9, 0x0.0p+0}, 0x1.fffffff063930p-1},
    {kTan, {0x1.0000000000000p+0, 0x0.0p+0}, 0x1.8eb245cbee3a6p+0},
    {kTan, {0x1.921fb54442d18p+0, 0x0.0p+0}, 0x1.d02967c31cdb5p+53},
    {kTan, {0x1.921fb54442d18p-1, 0x0.0p+0}, 0x1.fffffffffffffp-1},
    {kTan, {-0x1.8000000000000p+1, 0x0.0p+0}, 0x1.23ef71254b86fp-3},
    {kTan, {0x1.0f0cf064dd592p+73, 0x0.0p+0}, -0x1.a0f79c1b6b257p+0},
    {kTan, {0x1.ad7f29abcaf48p-24, 0x0.0p+0}, 0x1.ad7f29abcaf61p-24},
    {kAtan, {0x1.0000000000000p+0, 0x0.0p+0}, 0x1.921fb54442d18p-1},
    {kAtan, {-0x1.0000000000000p+0, 0x0.0p+0}, -0x1.921fb54442d18p-1},
    {kAtan, {0x1.0000000000000p-1, 0x0.0p+0}, 0x1.dac670561bb4fp-2},
    {kAtan, {0x1.2a05f20000000p+33, 0x0.0p+0}, 0x1.921fb543d4de0p+0},
    {kAtan, {-0x1.7e43c8800759cp+996, 0x0.0p+0}, -0x1.921fb54442d18p+0},
    {kAtan, {0x1.923a29c779a6bp-5, 0x0.0p+0}, 0x1.91e78917df46ep-5},
    {kAtan, {0x1.d99999999999ap+1, 0x0.0p+0}, 0x1.4e8c94dbf54e5p+0},
    {kAtan, {0x1.ad7f29abcaf48p-24, 0x0.0p+0}, 0x1.ad7f29abcaf2fp-24},
    {kAsin, {0x1.0000000000000p-1, 0x0.0p+0}, 0x1.0c152382d7366p-1},
    {kAsin, {-0x1.0000000000000p-1, 0x0.0p+0}, -0x1.0c152382d7366p-1},
    {kAsin, {0x1.fffffffffffffp-1, 0x0.0p+0}, 0x1.921fb50442d18p+0},
    {kAsin, {-0x1.fffffffffffffp-1, 0x0.0p+0}, -0x1.921fb50442d18p+0},
    {kAsin, {0x1.ad7f29abcaf48p-24, 0x0.0p+0}, 0x1.ad7f29abcaf55p-24},
    {kAsin, {0x1.6a09e667f3bcdp-1, 0x0.0p+0}, 0x1.921fb54442d19p-1},
    {kPow, {0x1.0000000000000p+1, 0x1.4000000000000p+3}, 0x1.0000000000000p+10},
    {kPow, {0x1.2000000000000p+3, 0x1.0000000000000p-1}, 0x1.8000000000000p+1},
    {kPow, {-0x1.0000000000000p+1, 0x1.8000000000000p+1}, -0x1.0000000000000p+3},
    {kPow, {-0x1.0000000000000p+1, -0x1.0000000000000p+1}, 0x1.0000000000000p-2},
    {kPow, {0x1.4000000000000p+3, -0x1.8000000000000p+1}, 0x1.0624dd2f1a9fcp-10},
    {kPow, {0x1.0000000000000p-1, 0x1.0000000000000p+10}, 0x0.4000000000000p-1022},
    {kPow, {0x1.000001ad7f29bp+0, 0x1.312d000000000p+23}, 0x1.5bf0a790ce6f2p+1},
    {kPow, {0x1.2c00000000000p+6, 0x1.999999999999ap-2}, 0x1.67eb339b4f7e0p+2},
    {kPow, {0x1.4000000000000p+1, 0x1.4000000000000p+1}, 0x1.3c3a4edfa9759p+3},
    {kPow, {0x1.3333333333333p-2, -0x1.d000000000000p+2}, 0x1.82253c23b0916p+12},
    {kPow, {0x1.8000000000000p+0, 0x1.7700000000000p+10}, 0x1.5c31e21e3e7cdp+877},
    {kAtan2, {0x1.0000000000000p+0, 0x1.0000000000000p+0}, 0x1.921fb54442d18p-1},
    {kAtan2, {0x1.0000000000000p+0, -0x1.0000000000000p+0}, 0x1.2d97c7f3321d2p+1},
    {kAtan2, {-0x1.0000000000000p+0, -0x1.0000000000000p+0}, -0x1.2d97c7f3321d2p+1},
    {kAtan2, {-0x1.0000000000000p+0, 0x1.0000000000000p+0}, -0x1.921fb54442d18p-1},
    {kAtan2, {0x1.56e1fc2f8f359p-997, -0x1.0000000000000p+0}, 0x1.921fb54442d18p+1},
    {kAtan2, {-0x1.8000000000000p+1, 0x1.79ca10c924223p-67}, -0x1.921fb54442d18p+0},
    {kAtan2, {0x1.4000000000000p+2, -0x1.c000000000000p+2}, 0x1.42bb5f776eb80p+1},
};

TEST(PortableMaths, NearestDoubleOfTheExactValue) {
  for (const Reference& r : kPortableReference) {
    const double got = Portable(r.function, r.args[0], r.args[1]);
    // Not even one unit of error is allowed here, unlike in the random comparison below. The
    // message prints in hexfloat because a miss in the last bit could vanish in the stream's
    // default six decimal digits.
    EXPECT_EQ(Bits(got), Bits(r.nearest))
        << kNames[r.function] << "(" << std::hexfloat << r.args[0] << ", " << r.args[1]
        << ") = " << got << ", not " << r.nearest;
  }
}

// The expected value comes from the C library at run time, and its pattern is compared, so the
// sign of a zero or an infinity counts: atan2(0.0, -0.0) is pi, while atan2(-0.0, 1) is -0.0.
TEST(PortableMaths, SpecialValuesAreTheLibrarys) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Function function;
    double x, y;
  };
  // The exp rows stand on both sides of the limits: 710 overflows, as the largest finite result is
  // near exp(709.78); -740 gives a subnormal; -746 lies below half the smallest subnormal and
  // gives 0. pow(-0.0, -3) is minus infinity because 3 is odd, and pow(1.0, inf) and pow(-1, inf)
  // are both 1.
  const Case cases[] = {
      {kExp, -inf, 0},  {kExp, inf, 0},    {kExp, 710, 0},    {kExp, -746, 0},   {kExp, -740, 0},
      {kExp, 0.0, 0},   {kLog, 0.0, 0},    {kLog, -0.0, 0},   {kLog, 1.0, 0},    {kLog, inf, 0},
      {kLog10, 0.0, 0}, {kPow, 0.0, -1},   {kPow, -0.0, -3},  {kPow, 0.0, 2.5},  {kPow, 7.5, 0.0},
      {kPow, 1.0, inf}, {kPow, 2.0, 1100}, {kPow, 2.0, -1080}, {kPow, -1, inf},  {kSin, 0.0, 0},
      {kSin, -0.0, 0},  {kCos, 0.0, 0},    {kTan, -0.0, 0},   {kAtan, inf, 0},   {kAtan, -0.0, 0},
      {kAsin, 1.0, 0},  {kAsin, -1.0, 0},  {kAtan2, 0.0, -0.0}, {kAtan2, -0.0, 1}, {kAtan2, 1, 0.0},
      {kAtan2, inf, -inf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(Portable(c.function, c.x, c.y)), Bits(Library(c.function, c.x, c.y)))
        << kNames[c.function] << "(" << c.x << ", " << c.y << ")";
  }
  // Outside the domain: not a number, whatever its sign bit.
  for (const Case& c : {Case{kLog, -1, 0}, Case{kPow, -8, 1.0 / 3}, Case{kAsin, 1.5, 0},
                        Case{kSin, inf, 0}, Case{kLog, std::nan(""), 0}}) {
    // A NaN is unequal to itself and has many patterns, so neither == nor Bits could check these
    // rows. pow(-8, 1.0 / 3) belongs here although -8 has a real cube root, because the double 1.0
    // / 3 is not an integer.
    EXPECT_TRUE(std::isnan(Portable(c.function, c.x, c.y))) << kNames[c.function] << "(" << c.x << ")";
  }
}

// Over random arguments of each function's range, a C library that is
// itself within about half a unit is never more than one unit away.
TEST(PortableMaths, WithinAUnitOfTheLibraryEverywhere) {
#ifdef _WIN32
  // The skip leaves the whole test, so the other functions are not compared here either. The
  // angles drawn below reach almost 2^39, well past 2^32.
  GTEST_SKIP() << "the C library's sin and cos miss by many units beyond 2^32 here: no yardstick";
#endif
  // The fixed seed repeats the same arguments on each run with one standard library. Another
  // library may turn the same generator output into different doubles, as the standard does not
  // fix the distribution's algorithm.
  std::mt19937_64 random(2024);
  // Each call advances the shared generator, so a new row that draws a number changes the
  // arguments of the rows after it and of later rounds.
  const auto uniform = [&](double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random);
  };
  for (int i = 0; i < 2000; ++i) {
    // Spreads the arguments over powers of two, with exponents from about -39 to 39 after
    // truncation, so tiny and huge ones both come up often. An even draw over the same range would
    // hardly ever fall below 1. For example, 0.75 with exponent 33 gives 6442450944.
    const double magnitude = std::ldexp(uniform(-1, 1), int(uniform(-40, 40)));
    // The table is built anew in each round; the sine, cosine, tangent and arctangent rows share
    // one magnitude. The exp range of -700 to 700 keeps results finite and normal, about 1e-304 to
    // 1e304. The log rows scale a value from 0.5 to 1, so their arguments stay positive.
    const struct {
      Function function;
      double x, y;
    } cases[] = {
        {kExp, uniform(-700, 700), 0},
        {kLog, std::ldexp(uniform(0.5, 1), int(uniform(-1000, 1000))), 0},
        {kLog10, std::ldexp(uniform(0.5, 1), int(uniform(-1000, 1000))), 0},
        {kPow, uniform(0, 100), uniform(-20, 20)},
        {kSin, magnitude, 0},
        {kCos, magnitude, 0},
        {kTan, magnitude, 0},
        {kAtan, magnitude, 0},
        {kAsin, uniform(-1, 1), 0},
        {kAtan2, uniform(-10, 10), uniform(-10, 10)},
    };
    for (const auto& c : cases) {
      const double got = Portable(c.function, c.x, c.y), library = Library(c.function, c.x, c.y);
      // Equal values pass before UnitsApart sees them, because 0.0 and -0.0 are equal yet 2^63
      // patterns apart. Other results of opposite sign count as far apart and fail. ASSERT ends
      // the test at the first miss, where EXPECT could print up to 20000.
      ASSERT_LE(got == library ? 0 : UnitsApart(got, library), 1u)
          << kNames[c.function] << "(" << std::hexfloat << c.x << ", " << c.y << ") = " << got
          << ", the library's " << library;
    }
  }
}

}  // namespace
}  // namespace kit
