#include "kit/portable_maths.h"

#include <cmath>

#include "kit/double_double.h"
#include "kit/portable_maths_c.h"
#include "kit/sine_cosine.h"

namespace kit {

namespace {

constexpr DoubleDouble kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr DoubleDouble kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DoubleDouble kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DoubleDouble kOne = {1.0, 0.0};

DoubleDouble Plain(double x) { return {x, 0.0}; }

DoubleDouble Sub(DoubleDouble a, DoubleDouble b) { return dd::Add(a, -b); }

DoubleDouble Scaled(DoubleDouble a, int power) {
  return {std::ldexp(a.hi, power), std::ldexp(a.lo, power)};
}

// a / b: three quotient digits, each remainder exact to the digit's weight.
DoubleDouble Div(DoubleDouble a, DoubleDouble b) {
  const double q1 = a.hi / b.hi;
  DoubleDouble r = Sub(a, dd::Mul(Plain(q1), b));
  const double q2 = r.hi / b.hi;
  r = Sub(r, dd::Mul(Plain(q2), b));
  const double q3 = r.hi / b.hi;
  return dd::Add(dd::QuickSum(q1, q2), Plain(q3));
}

// √a for a > 0: the double root and one Newton correction.
DoubleDouble Sqrt(DoubleDouble a) {
  const double s = std::sqrt(a.hi);
  const DoubleDouble rest = Sub(a, dd::Product(s, s));
  return dd::QuickSum(s, rest.hi / (2 * s));
}

// hi + lo rounded once; a zero keeps its sign.
double Rounded(DoubleDouble a) { return a.hi == 0 ? a.hi : a.hi + a.lo; }

// e^x - 1 for |x| below about 2^-9, to x^12/12!: 1 + x/1 (1 + x/2 (1 + ...)).
DoubleDouble SmallExpMinusOne(DoubleDouble x) {
  DoubleDouble s = kOne;
  for (int n = 12; n >= 2; --n) s = dd::Add(kOne, dd::Mul(Div(x, Plain(n)), s));
  return dd::Mul(x, s);
}

// e^x for x in the range where it is a normal double: x = k ln 2 + r,
// e^r = (e^(r/256))^256 by eight squarings of 1 + m as 2m + m².
DoubleDouble ExpOf(DoubleDouble x) {
  const double k = std::floor(x.hi / kLn2.hi + 0.5);
  const DoubleDouble r = Sub(Sub(x, dd::Product(k, kLn2.hi)), dd::Product(k, kLn2.lo));
  DoubleDouble m = SmallExpMinusOne(Scaled(r, -8));
  for (int i = 0; i < 8; ++i) m = dd::Add(Scaled(m, 1), dd::Mul(m, m));
  return Scaled(dd::Add(kOne, m), static_cast<int>(k));
}

// ln x for a finite x > 0: x = m 2^e with m in [√½, √2), ln m = 2 atanh s
// with s = (m - 1)/(m + 1), |s| < 0.172, by its series to s^45.
DoubleDouble LogOf(double x) {
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < 0x1.6a09e667f3bcdp-1) m *= 2, --e;
  const DoubleDouble s = Div(Plain(m - 1), dd::Sum(m, 1));
  const DoubleDouble z = dd::Mul(s, s);
  DoubleDouble t = {};
  for (int n = 22; n >= 0; --n) t = dd::Add(Div(kOne, Plain(2 * n + 1)), dd::Mul(z, t));
  return dd::Add(dd::Mul(Plain(e), kLn2), Scaled(dd::Mul(s, t), 1));
}

// atan a for |a| at most 1: four halvings, atan a = 2 atan(a / (1 + √(1 + a²))),
// bring |a| below tan(π/64) < 0.05, whose series runs to a^27.
DoubleDouble AtanOfAtMostOne(DoubleDouble a) {
  for (int i = 0; i < 4; ++i) a = Div(a, dd::Add(kOne, Sqrt(dd::Add(kOne, dd::Mul(a, a)))));
  const DoubleDouble z = dd::Mul(a, a);
  DoubleDouble t = {};
  for (int n = 13; n >= 0; --n) {
    t = dd::Add(Div(n % 2 == 0 ? kOne : -kOne, Plain(2 * n + 1)), dd::Mul(z, t));
  }
  return Scaled(dd::Mul(a, t), 4);
}

// atan a for any finite a: atan a = ±π/2 - atan(1/a) beyond 1.
DoubleDouble AtanOf(DoubleDouble a) {
  if (std::fabs(a.hi) <= 1) return AtanOfAtMostOne(a);
  const DoubleDouble rest = AtanOfAtMostOne(Div(kOne, a));
  return a.hi > 0 ? Sub(kHalfPi, rest) : Sub(-kHalfPi, rest);
}

}  // namespace

double PortableExp(double x) {
  // Beyond these e^x overflows or is subnormal or zero; the C library's
  // rounding of those is exact enough to be the same everywhere.
  if (!(x > -708.0 && x < 709.0)) return std::exp(x);
  return Rounded(ExpOf(Plain(x)));
}

double PortableLog(double x) {
  if (!(x > 0 && x < HUGE_VAL)) return std::log(x);
  return Rounded(LogOf(x));
}

double PortableLog10(double x) {
  if (!(x > 0 && x < HUGE_VAL)) return std::log10(x);
  static const DoubleDouble ln10 = LogOf(10);
  return Rounded(Div(LogOf(x), ln10));
}

double PortablePow(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0 || y == 0 || x == 1) return std::pow(x, y);
  const bool integer = std::floor(y) == y;
  if (x < 0 && !integer) return std::pow(x, y);
  const DoubleDouble power = dd::Mul(Plain(y), LogOf(std::fabs(x)));
  if (!(power.hi > -708.0 && power.hi < 709.0)) return std::pow(x, y);
  const bool odd = integer && std::fabs(std::fmod(y, 2.0)) == 1.0;
  const double magnitude = Rounded(ExpOf(power));
  return x < 0 && odd ? -magnitude : magnitude;
}

double PortableSin(double x) { return std::isfinite(x) ? Rounded(SineOf(x)) : std::sin(x); }

double PortableCos(double x) { return std::isfinite(x) ? Rounded(CosineOf(x)) : std::cos(x); }

// Below 2^-27 tan, atan and asin lie within a quarter unit of x.
constexpr double kTiny = 0x1p-27;

double PortableTan(double x) {
  if (std::fabs(x) < kTiny) return x;
  if (!std::isfinite(x)) return std::tan(x);
  return Rounded(Div(SineOf(x), CosineOf(x)));
}

double PortableAtan(double x) {
  if (std::fabs(x) < kTiny) return x;
  if (!std::isfinite(x)) return std::atan(x);
  return Rounded(AtanOf(Plain(x)));
}

double PortableAsin(double x) {
  if (std::fabs(x) < kTiny) return x;
  if (!(std::fabs(x) < 1)) return std::asin(x);
  // asin x = atan(x / √((1 - x)(1 + x))).
  const DoubleDouble cosine = Sqrt(dd::Mul(dd::Sum(1, -x), dd::Sum(1, x)));
  return Rounded(AtanOf(Div(Plain(x), cosine)));
}

double PortableAtan2(double y, double x) {
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0 || y == 0) return std::atan2(y, x);
  const DoubleDouble angle = AtanOf(Div(Plain(y), Plain(x)));
  if (x > 0) return Rounded(angle);
  return Rounded(y > 0 ? dd::Add(angle, kPi) : Sub(angle, kPi));
}

}  // namespace kit

extern "C" {
double vsa_portable_exp(double x) { return kit::PortableExp(x); }
double vsa_portable_log(double x) { return kit::PortableLog(x); }
double vsa_portable_log10(double x) { return kit::PortableLog10(x); }
double vsa_portable_pow(double x, double y) { return kit::PortablePow(x, y); }
double vsa_portable_sin(double x) { return kit::PortableSin(x); }
double vsa_portable_cos(double x) { return kit::PortableCos(x); }
double vsa_portable_tan(double x) { return kit::PortableTan(x); }
double vsa_portable_atan(double x) { return kit::PortableAtan(x); }
double vsa_portable_asin(double x) { return kit::PortableAsin(x); }
double vsa_portable_atan2(double y, double x) { return kit::PortableAtan2(y, x); }
}
