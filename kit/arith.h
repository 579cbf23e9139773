#pragma once
// The two ways of computing with Real6, as policies for code written once:
//
//   using W = typename A::Work;
//   Real6 s0 = A::Store(k * A::Load(s1) - A::Load(s2));
//
// HardArith evaluates the whole expression in x87 extended precision and
// rounds only at Store; SoftArith rounds after every single operation, so
// its Store has nothing left to do.

#include <cmath>
#include <cstdint>

#include "kit/real6.h"
#include "kit/real6_constants.h"
#include "kit/sine_cosine.h"
#include "kit/soft_real.h"

namespace kit {

// Real to signed 32-bit integer; beyond that range is run-time error 207.
int32_t RoundHalfEven(long double x);
int32_t RoundHalfAway(double x);

struct HardArith {
  using Work = long double;
  static constexpr bool kSoftware = false;
  static constexpr const char* kName = "hardware";

  static Work Load(Real6 r) { return r.Value(); }
  static Real6 Store(Work w) { return StoreExtended(w); }
  static int32_t Round(Work w) { return RoundHalfEven(w); }
  static Work Sin(Work w) { return ExtendedSine(w); }
  static Work Cos(Work w) { return ExtendedCosine(w); }
  static Work Sqrt(Work w) { return sqrtl(w); }
  static Work Abs(Work w) { return fabsl(w); }
  static Work Pi() { return 3.141592653589793238462643383279502884L; }
  static Work TwoPi() { return 2.0L * Pi(); }
  static Work TimeStep() { return Load(TimeStepReal6()); }
};

struct SoftArith {
  using Work = SoftReal;
  static constexpr bool kSoftware = true;
  static constexpr const char* kName = "software";

  static Work Load(Real6 r) { return SoftReal(r); }
  static Real6 Store(Work w) { return w.real(); }
  static int32_t Round(Work w) { return RoundHalfAway(w.Value()); }
  static Work Sin(Work w) { return kit::Sin(w); }
  static Work Cos(Work w) { return kit::Cos(w); }
  static Work Sqrt(Work w) { return kit::Sqrt(w); }
  static Work Abs(Work w) { return kit::Abs(w); }
  static Work Pi() { return PiReal6(); }
  static Work TwoPi() { return TwoPiReal6(); }
  static Work TwentyPi() { return TwentyPiReal6(); }
  static Work TimeStep() { return TimeStepReal6(); }
};

}  // namespace kit
