#pragma once
// The software arithmetic: every operation takes Real6 operands and delivers
// the Real6 nearest to its exact result (an exact half away from zero). The
// exact result is carried as a double plus its error term, found with
// error-free transformations (two-sum, fused multiply-add), and handed to the
// one rounding function.

#include <cmath>
#include <cstdint>

#include "kit/real6.h"

namespace kit {

namespace detail {
[[noreturn]] void DivisionByZero();
}

class SoftReal {
 public:
  constexpr SoftReal() = default;
  constexpr SoftReal(Real6 r) : r_(r) {}  // NOLINT: a stored value is a working value
  explicit SoftReal(int32_t i) : r_(Real6::FromInt(i)) {}
  explicit SoftReal(unsigned i) : r_(Real6::Exact(static_cast<double>(i))) {}
  // A program constant: rounded to the nearest Real6 (exact for 2.0, 8192.0 ...).
  explicit SoftReal(double constant) : r_(RoundToReal6(constant, 0.0)) {}

  constexpr Real6 real() const { return r_; }
  constexpr double Value() const { return r_.Value(); }

  friend SoftReal operator+(SoftReal a, SoftReal b) {
    const double x = a.Value(), y = b.Value();
    const double s = x + y;
    const double yy = s - x;
    const double err = (x - (s - yy)) + (y - yy);
    return FromReal(RoundToReal6(s, err));
  }
  friend SoftReal operator-(SoftReal a, SoftReal b) { return a + (-b); }
  friend SoftReal operator*(SoftReal a, SoftReal b) {
    const double x = a.Value(), y = b.Value();
    const double p = x * y;
    return FromReal(RoundToReal6(p, std::fma(x, y, -p)));
  }
  friend SoftReal operator/(SoftReal a, SoftReal b) {
    const double x = a.Value(), y = b.Value();
    if (y == 0.0) detail::DivisionByZero();
    const double q = x / y;
    // The remainder is exact; its sign tells on which side of q the quotient lies.
    const double remainder = std::fma(-q, y, x);
    return FromReal(RoundToReal6(q, remainder / y));
  }
  friend SoftReal operator-(SoftReal a) { return FromReal(Real6::Exact(-a.Value())); }

  friend bool operator==(SoftReal a, SoftReal b) { return a.r_ == b.r_; }
  friend bool operator!=(SoftReal a, SoftReal b) { return a.r_ != b.r_; }
  friend bool operator<(SoftReal a, SoftReal b) { return a.r_ < b.r_; }
  friend bool operator>(SoftReal a, SoftReal b) { return a.r_ > b.r_; }
  friend bool operator<=(SoftReal a, SoftReal b) { return a.r_ <= b.r_; }
  friend bool operator>=(SoftReal a, SoftReal b) { return a.r_ >= b.r_; }

 private:
  static SoftReal FromReal(Real6 r) { return SoftReal(r); }
  Real6 r_;
};

SoftReal Sqrt(SoftReal a);
SoftReal Sin(SoftReal a);
SoftReal Cos(SoftReal a);
inline SoftReal Abs(SoftReal a) { return a.Value() < 0 ? -a : a; }

}  // namespace kit
