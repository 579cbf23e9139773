#pragma once
// A real carried as the unevaluated sum of two doubles, about 106 bits, and
// the error-free transformations it is built from. Plain double operations
// only (no fused multiply-add, no library call), so the results are the same
// wherever double arithmetic is IEEE round-to-nearest.

namespace kit {

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;  // at most half a unit in the last place of hi
};

namespace dd {

// a + b exactly, for |a| >= |b| or a == 0.
inline DoubleDouble QuickSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly.
inline DoubleDouble Sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// The high 26 bits of a (Veltkamp's split); a - High(a) is exact.
inline double High(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  return t - (t - a);
}

// a × b exactly (Dekker), for products well inside the double range.
inline DoubleDouble Product(double a, double b) {
  const double p = a * b;
  const double ah = High(a), al = a - ah;
  const double bh = High(b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = Sum(a.hi, b.hi);
  const DoubleDouble t = Sum(a.lo, b.lo);
  const DoubleDouble u = QuickSum(s.hi, s.lo + t.hi);
  return QuickSum(u.hi, u.lo + t.lo);
}

inline DoubleDouble Mul(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = Product(a.hi, b.hi);
  return QuickSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

}  // namespace dd

inline DoubleDouble operator-(DoubleDouble a) { return {-a.hi, -a.lo}; }
}  // namespace kit
