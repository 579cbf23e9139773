#pragma once
// Sine and cosine of four Real6 values at a time (AVX2 and FMA), with exactly
// the results of kit::Sin and kit::Cos. Callers check kit::lanes::Available().

namespace tone {
namespace lanes {

// Beyond this the lanes leave the arguments to tone::FastSineCosine.
constexpr double kLargestReduced = 0x1p17;

// kit::Sin and kit::Cos of the Real6 values x[0] to x[n - 1]; n a multiple
// of 4, at most 64.
void SineCosineReal6(const double* x, int n, double* sin, double* cos);

// The double sine and cosine of x[0] to x[3], |x| up to kLargestReduced,
// within one unit in the last place of the true values: the first guess of
// SineCosineReal6.
void DoubleSineCosine(const double* x, double* sin, double* cos);

}  // namespace lanes
}  // namespace tone
