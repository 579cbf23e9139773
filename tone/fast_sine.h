#pragma once
// Sine and cosine of a Real6 with exactly the results of kit::Sin and
// kit::Cos, from one argument reduction. The synthesis spends nearly all its
// time in them.

#include "kit/soft_real.h"

namespace tone {

struct SineCosine {
  kit::SoftReal sin;
  kit::SoftReal cos;
};

SineCosine FastSineCosine(kit::SoftReal x);

// sin x + cos x, each and their sum rounded: the sum both parts of a sample take.
kit::SoftReal SinPlusCos(kit::SoftReal x);

}  // namespace tone
