/*
 * Hands the plain double of x to the kit's joint sine and cosine, which SinPlusCos then adds.
 */
#include "tone/fast_sine.h"

#include "kit/nearest_sine.h"

namespace tone {

SineCosine FastSineCosine(kit::SoftReal x) {
  const kit::NearestSineCosine sc = kit::NearestSineAndCosine(x.Value());
  return {sc.sin, sc.cos};
}

kit::SoftReal SinPlusCos(kit::SoftReal x) {
  const SineCosine sc = FastSineCosine(x);
  return sc.sin + sc.cos;
}

}  // namespace tone
