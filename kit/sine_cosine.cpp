#include "kit/sine_cosine.h"

#include <cstddef>

#include "kit/quarter_turns.h"

namespace kit {

namespace {

// Taylor series on [-π/4, π/4]: sin r = r + r z S(z), cos r = 1 - z/2 + z² C(z)
// with z = r². The terms past the last one kept are below 2^-110 of the
// value; those below 2^-56 of it take double arithmetic alone.
constexpr DoubleDouble kSineTerms[] = {
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},   // -1/3!
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},     // 1/5!
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},  // -1/7!
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},   // 1/9!
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},   // -1/11!
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},    // 1/13!
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},  // -1/15!
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},   // 1/17!
};
constexpr double kSineTail[] = {
    -0x1.2f49b46814157p-57,  // -1/19!
    0x1.71b8ef6dcf572p-66,   // 1/21!
    -0x1.761b41316381ap-75,  // -1/23!
    0x1.3f3ccdd165fa9p-84,   // 1/25!
    -0x1.d1ab1c2dccea3p-94,  // -1/27!
};
constexpr DoubleDouble kCosineTerms[] = {
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},     // 1/4!
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},   // -1/6!
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},    // 1/8!
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},  // -1/10!
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},   // 1/12!
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},  // -1/14!
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},   // 1/16!
    {-0x1.6827863b97d97p-53, -0x1.eec01221a8b0bp-107}, // -1/18!
};
constexpr double kCosineTail[] = {
    0x1.e542ba4020225p-62,   // 1/20!
    -0x1.0ce396db7f853p-70,  // -1/22!
    0x1.f2cf01972f578p-80,   // 1/24!
    -0x1.88e85fc6a4e5ap-89,  // -1/26!
    0x1.0a18a2635085dp-98,   // 1/28!
};

// terms[0] + terms[1] z + ..., continued by the tail's terms.
template <size_t N, size_t M>
DoubleDouble Series(const DoubleDouble (&terms)[N], const double (&tail)[M], DoubleDouble z) {
  double t = tail[M - 1];
  for (size_t i = M - 1; i-- > 0;) t = t * z.hi + tail[i];
  DoubleDouble p = {t, 0.0};
  for (size_t i = N; i-- > 0;) p = dd::Add(terms[i], dd::Mul(z, p));
  return p;
}

DoubleDouble SineOfRest(DoubleDouble r) {
  const DoubleDouble z = dd::Mul(r, r);
  return dd::Add(r, dd::Mul(r, dd::Mul(z, Series(kSineTerms, kSineTail, z))));
}

DoubleDouble CosineOfRest(DoubleDouble r) {
  const DoubleDouble z = dd::Mul(r, r);
  const DoubleDouble one_less_half_z = dd::Add({1.0, 0.0}, {-0.5 * z.hi, -0.5 * z.lo});
  return dd::Add(one_less_half_z, dd::Mul(dd::Mul(z, z), Series(kCosineTerms, kCosineTail, z)));
}

// c[0] + c[1] z + ... + c[7] z^7 by Estrin's scheme, whose short chains
// of dependent operations overlap.
double Estrin(const DoubleDouble (&c)[8], double z) {
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double low = (c[0].hi + c[1].hi * z) + z2 * (c[2].hi + c[3].hi * z);
  const double high = (c[4].hi + c[5].hi * z) + z2 * (c[6].hi + c[7].hi * z);
  return low + z4 * high;
}

// The series to r^17 and r^18 in double arithmetic, the leading terms
// corrected by the low part of r and of z: within a unit of the last place.
QuickSineCosine QuickOfRest(DoubleDouble r) {
  const DoubleDouble z = dd::Product(r.hi, r.hi);
  const double s = Estrin(kSineTerms, z.hi), c = Estrin(kCosineTerms, z.hi);
  const double half_z = 0.5 * z.hi;
  const double sine = r.hi + ((r.hi * z.hi) * s + (r.lo - half_z * r.lo));
  const double w = 1.0 - half_z;
  const double w_error = (1.0 - w) - half_z;
  const double cosine = w + (w_error + ((z.hi * z.hi) * c - (0.5 * z.lo + r.hi * r.lo)));
  return {sine, cosine};
}

DoubleDouble SineOfTurns(unsigned quadrant, DoubleDouble rest) {
  // sin(q π/2 + r): sin r, cos r, -sin r, -cos r for q = 0 to 3.
  const DoubleDouble value = (quadrant & 1) ? CosineOfRest(rest) : SineOfRest(rest);
  return (quadrant & 2) ? -value : value;
}

long double Extended(DoubleDouble d) {
  // One rounding of the exact sum.
  return static_cast<long double>(d.hi) + static_cast<long double>(d.lo);
}

// Below this, sin x rounds to x and cos x to 1 in every format of up to 64
// bits, and there they are taken as such: the tiny sine of the smallest
// Real6 stays that Real6 instead of falling below the range.
constexpr long double kTiny = 0x1p-33L;

bool Finite(long double x) { return x - x == 0; }
long double Magnitude(long double x) { return x < 0 ? -x : x; }

}  // namespace

QuickSineCosine QuickSineCosineOfTurns(unsigned quadrant, DoubleDouble rest) {
  // sin and cos of q π/2 + r: (s, c), (c, -s), (-s, -c), (-c, s) for q = 0 to 3.
  const QuickSineCosine r = QuickOfRest(rest);
  const double sine = (quadrant & 1) ? r.cos : r.sin;
  const double cosine = (quadrant & 1) ? -r.sin : r.cos;
  return (quadrant & 2) ? QuickSineCosine{-sine, -cosine} : QuickSineCosine{sine, cosine};
}

DoubleDouble SineOf(long double x) {
  if (Magnitude(x) < kTiny) return {double(x), double(x - double(x))};
  const QuarterTurns turns = ReduceQuarterTurns(x);
  return SineOfTurns(turns.quadrant, turns.rest);
}

DoubleDouble CosineOf(long double x) {
  const QuarterTurns turns = ReduceQuarterTurns(x);
  return SineOfTurns(turns.quadrant + 1, turns.rest);
}

long double ExtendedSine(long double x) {
  if (!Finite(x)) return x - x;
  if (Magnitude(x) < kTiny) return x;
  return Extended(SineOf(x));
}

long double ExtendedCosine(long double x) {
  if (!Finite(x)) return x - x;
  if (Magnitude(x) < kTiny) return 1.0L;
  return Extended(CosineOf(x));
}

}  // namespace kit
