// The software arithmetic against the integer model of exact rounding.
#include <gtest/gtest.h>

#include <sstream>

#include "kit/soft_real.h"
#include "tests/kit/exact_real6_reference.h"
#include "tests/kit/random_pairs.h"
#include "tests/kit/real6_test_support.h"
#include "tests/kit/runtime_error_expectation.h"
#include "tests/kit/test_random.h"

namespace kit_test {
namespace {

using kit::SoftReal;

// One operation of the software arithmetic and its integer model.
struct Operation {
  const char* symbol;
  // Takes the operands as integers and reports overflow in its result, so it can be asked about
  // operands that would end the process in apply.
  Rounded (*model)(ExactReal6, ExactReal6);
  SoftReal (*apply)(SoftReal, SoftReal);
};
const Operation kSum = {"+", ExactSum, [](SoftReal x, SoftReal y) { return x + y; }};
const Operation kDifference = {"-", ExactDifference, [](SoftReal x, SoftReal y) { return x - y; }};
const Operation kProduct = {"*", ExactProduct, [](SoftReal x, SoftReal y) { return x * y; }};
const Operation kQuotient = {"/", ExactQuotient, [](SoftReal x, SoftReal y) { return x / y; }};
// Pointers, not copies, so that the random test can recognise the quotient by its address.
const Operation* const kOperations[] = {&kSum, &kDifference, &kProduct, &kQuotient};

// Hexfloat prints operands and results exactly; in decimal, two neighbouring Real6 values could
// look alike.
std::string Describe(const Operation& op, SoftReal x, SoftReal y, Rounded want, SoftReal got) {
  std::ostringstream text;
  text << std::hexfloat << x.Value() << ' ' << op.symbol << ' ' << y.Value() << ": want "
       << want.value << ", got " << got.Value();
  return text.str();
}

TEST(SoftRealExact, RandomOperandsRoundLikeTheIntegerModel) {
  constexpr int kPairs = 1000000;
  TestRandom random(0x5EED0001);
  int mismatches = 0;
  std::string first_mismatch;
  for (int i = 0; i < kPairs; ++i) {
    const Pair p = RandomPair(random);
    const SoftReal x = StoredReal6(p.a), y = StoredReal6(p.b);
    for (const Operation* op : kOperations) {
      // A zero divisor ends the program with error 200, so it is left to the death tests. The
      // other three operations still run on the pair.
      if (op == &kQuotient && p.b.significand == 0) continue;
      // The model has to come first: its overflow flag decides whether apply may be called at all.
      const Rounded want = op->model(p.a, p.b);
      if (want.overflow) continue;  // ends the program: see the death tests
      const SoftReal got = op->apply(x, y);
      // Bits are compared because == would accept -0 for +0. The count goes up only on a mismatch,
      // since && stops before it otherwise, and only the first one is described.
      if (BitsOf(got.Value()) != BitsOf(want.value) && mismatches++ == 0)
        first_mismatch = Describe(*op, x, y, want, got);
    }
  }
  // One check after the loop keeps a broken operation from printing a message for each of up to
  // four million results.
  EXPECT_EQ(mismatches, 0) << "first: " << first_mismatch;
}

// The expected value is worked out by hand, independently of the model. For "half of product",
// (2^39 + 3) * 3 is 3 * 2^39 + 9; Real6 values are 2 apart there, so 9 is midway between 8 and 10
// and goes to 10.
struct BoundaryCase {
  const char* name;
  const Operation& op;
  double x, y, expected;
};

// Exact halves go to the larger magnitude (where the even neighbour is the
// other one), values a hair off a half are not double rounded, cancellation
// gives +0, exact values below 2^-128 give 0 even where rounding would reach
// 2^-128, and the largest and smallest magnitudes survive.
const BoundaryCase kBoundaries[] = {
    {"half above one", kSum, 1.0, 0x1p-40, 1.0 + 0x1p-39},
    {"negative half", kSum, -1.0, -0x1p-40, -1.0 - 0x1p-39},
    {"below half beyond double", kSum, 1.0, 0x1p-40 - 0x1p-79, 1.0},
    {"above half beyond double", kSum, 1.0, 0x1p-40 + 0x1p-79, 1.0 + 0x1p-39},
    {"far below last place", kSum, 1.0, 0x1p-100, 1.0},
    {"far below, other sign", kSum, -1.0, 0x1p-100, -1.0},
    {"half of difference", kDifference, 0x1p40, 1.5, 0x1p40 - 1.0},
    {"half below one", kDifference, 1.0, 3 * 0x1p-41, 1.0 - 0x1p-40},
    {"cancellation", kDifference, 0x1.8p100, 0x1.8p100, 0.0},
    {"cancellation of opposites", kSum, -0x1.23p-5, 0x1.23p-5, 0.0},
    {"difference below smallest", kDifference, 0x1p-128 * (1 + 0x1p-39), 0x1p-128,
     0.0},
    {"difference at smallest", kDifference, 0x1p-127, 0x1p-128, 0x1p-128},
    {"largest plus below half", kSum, 0x1p127 - 0x1p87, 0x1p85, 0x1p127 - 0x1p87},
    {"half of product", kProduct, 0x1p39 + 3, 3.0, 3 * 0x1p39 + 10},
    {"negative half of product", kProduct, -(0x1p39 + 3), 3.0, -(3 * 0x1p39 + 10)},
    {"product at smallest", kProduct, 0x1p-64, 0x1p-64, 0x1p-128},
    {"product a hair below smallest", kProduct, 0x1p-64 * (1 + 0x1p-39),
     0x1p-64 * (1 - 0x1p-39), 0.0},
    {"product below smallest", kProduct, 0x1p-100, -0x1p-29, 0.0},
    {"third", kQuotient, 1.0, 3.0, 0x1.5555555556p-2},
    {"quotient a hair above half", kQuotient, 1.0, 1.0 - 0x1p-40, 1.0 + 0x1p-39},
    {"quotient at smallest", kQuotient, 0x1p-127, -2.0, -0x1p-128},
    {"quotient below smallest", kQuotient, 0x1p-128, 2.0, 0.0},
};

TEST(SoftRealExact, BoundariesAgreeWithModelAndHandRounding) {
  for (const BoundaryCase& c : kBoundaries) {
    SCOPED_TRACE(c.name);
    // The model is held to the hand-made result too, so an error shared by model and software
    // arithmetic does not pass unseen.
    const Rounded model = c.op.model(ExactFromDouble(c.x), ExactFromDouble(c.y));
    EXPECT_FALSE(model.overflow);
    EXPECT_EQ(BitsOf(model.value), BitsOf(c.expected));
    const SoftReal got = c.op.apply(SoftReal(c.x), SoftReal(c.y));
    EXPECT_EQ(BitsOf(got.Value()), BitsOf(c.expected)) << std::hexfloat << got.Value();
  }
}

// The code is both the number in the error report and the exit code of the process.
struct FaultCase {
  const char* name;
  const Operation& op;
  double x, y;
  int code;
};

// Real6 values just below 2^127 are 2^87 apart. Adding 2^86 to the largest, 2^127 - 2^87, is
// therefore an exact half and rounds up to 2^127, out of range; the 2^85 among the boundary cases
// is less than half and leaves the largest unchanged.
const FaultCase kFaults[] = {
    {"sum reaching 2^127", kSum, 0x1p126, 0x1p126, 205},
    {"half above largest", kSum, 0x1p127 - 0x1p87, 0x1p86, 205},
    {"negative overflow", kDifference, -0x1p126, 0x1.8p126, 205},
    {"product overflow", kProduct, 0x1.8p63, 0x1.8p63, 205},
    {"quotient overflow", kQuotient, 0x1p100, 0x1p-27, 205},
    {"division by zero", kQuotient, 1.0, 0.0, 200},
    {"negative by zero", kQuotient, -0x1p-128, 0.0, 200},
    {"zero by zero", kQuotient, 0.0, 0.0, 200},
};

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(SoftRealExactDeathTest, OverflowAndDivisionByZeroEndTheProgram) {
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    // The model is consulted for overflow only; a zero divisor is never passed to it.
    if (c.code == 205) {
      EXPECT_TRUE(c.op.model(ExactFromDouble(c.x), ExactFromDouble(c.y)).overflow);
    }
    // The operation runs in a child process, so its end leaves the loop free to go on to the next
    // case.
    ExpectRuntimeError([&c] { c.op.apply(SoftReal(c.x), SoftReal(c.y)); }, c.code);
  }
}

}  // namespace
}  // namespace kit_test
