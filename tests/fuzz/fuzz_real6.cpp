// The software arithmetic's +, -, x, / on any two stored six-byte reals, and
// the hardware build's store of any finite extended value, against the
// integer model of exact rounding, to the last bit and the stored bytes.
// Input: operands a and b (six bytes each), then an extended value (ten
// bytes: significand, then sign and exponent as CheckStore reads them).
// Results that end the process by design (overflow, division by zero,
// infinities and NaNs) are not taken.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/real6.h"
#include "kit/soft_real.h"
#include "tests/kit/exact_real6_reference.h"
#include "tests/kit/real6_test_support.h"

namespace {

using kit::Real6;
using kit::SoftReal;
using kit_test::BitsOf;
using kit_test::ExactReal6;
using kit_test::Rounded;

constexpr size_t kRealBytes = 6;
constexpr size_t kExtendedBytes = 10;

// The fields as stored: exponent byte biased by 129 (0 is the value 0),
// 39 fraction bits from the low byte up, the sign in the top bit.
ExactReal6 StoredFields(const uint8_t* bytes) {
  ExactReal6 r;
  if (bytes[0] == 0) return r;
  uint64_t fraction = uint64_t(bytes[5] & 0x7F) << 32;
  for (int i = 0; i < 4; ++i) fraction |= uint64_t(bytes[1 + i]) << (8 * i);
  r.negative = (bytes[5] & 0x80) != 0;
  r.significand = (uint64_t(1) << 39) | fraction;
  r.exponent = bytes[0] - 129;
  return r;
}

bool Same(Rounded want, Real6 got) {
  uint8_t want_bytes[kRealBytes], got_bytes[kRealBytes];
  kit_test::ReferenceBytes(kit_test::ExactFromDouble(want.value), want_bytes);
  got.ToBytes(got_bytes);
  return BitsOf(got.Value()) == BitsOf(want.value) &&
         std::memcmp(want_bytes, got_bytes, kRealBytes) == 0;
}

[[noreturn]] void Mismatch(const char* what, double want, Real6 got) {
  std::fprintf(stderr, "%s: want %a, got %a\n", what, want, got.Value());
  std::abort();
}

void CheckOperand(const uint8_t* bytes) {
  const Real6 r = Real6::FromBytes(bytes);
  const ExactReal6 fields = StoredFields(bytes);
  const Rounded want = kit_test::RoundExact(fields.negative, fields.significand,
                                            fields.exponent - 39);
  if (!Same(want, r)) Mismatch("decode", want.value, r);
}

void CheckOperations(const uint8_t* a_bytes, const uint8_t* b_bytes) {
  const ExactReal6 a = StoredFields(a_bytes), b = StoredFields(b_bytes);
  const SoftReal x = Real6::FromBytes(a_bytes), y = Real6::FromBytes(b_bytes);
  const struct {
    const char* symbol;
    Rounded (*model)(ExactReal6, ExactReal6);
    SoftReal (*apply)(SoftReal, SoftReal);
  } operations[] = {
      {"+", kit_test::ExactSum, [](SoftReal p, SoftReal q) { return p + q; }},
      {"-", kit_test::ExactDifference, [](SoftReal p, SoftReal q) { return p - q; }},
      {"*", kit_test::ExactProduct, [](SoftReal p, SoftReal q) { return p * q; }},
      {"/", kit_test::ExactQuotient, [](SoftReal p, SoftReal q) { return p / q; }},
  };
  for (const auto& op : operations) {
    if (op.model == kit_test::ExactQuotient && b.significand == 0) continue;
    const Rounded want = op.model(a, b);
    if (want.overflow) continue;
    const Real6 got = op.apply(x, y).real();
    if (Same(want, got)) continue;
    std::fprintf(stderr, "%a %s %a\n", x.Value(), op.symbol, y.Value());
    Mismatch("operation", want.value, got);
  }
}

// Only encodings the processor itself produces: the explicit integer bit
// is set exactly when the exponent is not 0. The exponent field is read as a
// distance from that of 2^-192, so the small numbers a fuzzer favours land
// around the range of a Real6; every exponent is still reached.
void CheckStore(const uint8_t* bytes) {
  uint64_t significand;
  std::memcpy(&significand, bytes, sizeof significand);
  const unsigned sign_distance = bytes[8] | unsigned(bytes[9]) << 8;
  constexpr unsigned kBias = 16383, kDistanceBase = kBias - 192;
  const unsigned exponent = ((sign_distance & 0x7FFF) + kDistanceBase) & 0x7FFF;
  if (exponent == 0x7FFF) return;
  constexpr uint64_t kIntegerBit = uint64_t(1) << 63;
  significand = exponent != 0 ? significand | kIntegerBit : significand & ~kIntegerBit;
  const bool negative = (sign_distance & 0x8000) != 0;
  // value = significand x 2^(e - 16383 - 63), e being 1 for the denormals.
  const int scale = int(exponent != 0 ? exponent : 1) - int(kBias) - 63;
  const Rounded want = kit_test::RoundExact(negative, significand, scale);
  if (want.overflow) return;

  uint8_t encoding[sizeof(long double)] = {};
  std::memcpy(encoding, &significand, sizeof significand);
  encoding[8] = uint8_t(exponent);
  encoding[9] = uint8_t(exponent >> 8 | (negative ? 0x80 : 0));
  long double x;
  std::memcpy(&x, encoding, sizeof x);
  const Real6 got = kit::StoreExtended(x);
  if (Same(want, got)) return;
  std::fprintf(stderr, "store of %La\n", x);
  Mismatch("store", want.value, got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 * kRealBytes) return 0;
  CheckOperand(data);
  CheckOperand(data + kRealBytes);
  CheckOperations(data, data + kRealBytes);
  if (size >= 2 * kRealBytes + kExtendedBytes) CheckStore(data + 2 * kRealBytes);
  return 0;
}
