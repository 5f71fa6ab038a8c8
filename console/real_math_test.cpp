// Tests of the real arithmetic, narrowing and whole-number helpers in both platform flavours: results,
// the RunError of each failure in the DOS flavour, and what the windows flavour carries on instead.
#include "console/real_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "console/internal/test_support.h"

namespace console {
namespace {

using testing::FlavourScope;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What one call gives: a value, or the number of the RunError it raises.
struct Outcome {
  double value = 0;
  int error = 0;
};

// Folds both ways a call can end into one Outcome, so a table row can expect a value or an error
// number. Only RunError is caught; another exception type would leave this helper and fail the
// test.
Outcome outcome_of(const std::function<double()>& action) {
  try {
    return {action(), 0};
  } catch (const RunError& error) {
    return {0, error.number};
  }
}

// The comparison is exact, with no tolerance. When an error is expected the value is not looked
// at, so the tables put 0 there as a filler.
void expect_outcome(const Outcome& actual, double value, int error) {
  EXPECT_EQ(actual.error, error);
  if (error != 0) return;
  // Not-a-number is unequal to everything, itself included, so EXPECT_EQ could not confirm it.
  if (std::isnan(value)) {
    EXPECT_TRUE(std::isnan(actual.value)) << actual.value;
  } else {
    EXPECT_EQ(actual.value, value);
  }
}

enum class Op { add, subtract, multiply, divide, power };

double apply(Op op, double a, double b) {
  switch (op) {
    case Op::add:
      return real_add(a, b);
    case Op::subtract:
      return real_subtract(a, b);
    case Op::multiply:
      return real_multiply(a, b);
    case Op::divide:
      return real_divide(a, b);
    case Op::power:
      return real_power(a, b);
  }
  // Reached only by a value outside the enumeration, as the switch returns for all five
  // operations.
  return 0;
}

// One call with an expected outcome for each flavour. A value beside a non-zero error is ignored.
struct RealCase {
  const char* note;
  Op op;
  double a, b;
  double dos_value;
  int dos_error;
  double windows_value;
  int windows_error;
};

// The DOS check looks at the result, not at the operands: 1E200 * 1E200 raises 6, and so does INF
// + 1, although nothing overflowed there. The windows flavour returns the infinity in both rows.
// The non-whole power of a negative base is the one row that fails in both flavours.
TEST(RealMathTest, ArithmeticByFlavour) {
  const RealCase cases[] = {
      {"sum", Op::add, 2, 3, 5, 0, 5, 0},
      {"sum overflows", Op::add, DBL_MAX, DBL_MAX, 0, 6, INF, 0},
      {"difference overflows", Op::subtract, -DBL_MAX, DBL_MAX, 0, 6, -INF, 0},
      {"difference", Op::subtract, 10, 2.5, 7.5, 0, 7.5, 0},
      {"product overflows", Op::multiply, 1E200, 1E200, 0, 6, INF, 0},
      {"product underflows to zero without error", Op::multiply, 1E-200, 1E-200, 0, 0, 0, 0},
      {"quotient", Op::divide, 7, 2, 3.5, 0, 3.5, 0},
      {"non-zero divided by zero", Op::divide, 1, 0, 0, 11, INF, 0},
      {"negative divided by zero", Op::divide, -1, 0, 0, 11, -INF, 0},
      {"zero divided by zero", Op::divide, 0, 0, 0, 6, NaN, 0},
      {"quotient overflows", Op::divide, 1E308, 1E-308, 0, 6, INF, 0},
      {"an infinity carried on in windows", Op::add, INF, 1, 0, 6, INF, 0},
      {"power", Op::power, 2, 3, 8, 0, 8, 0},
      {"negative base to a whole power", Op::power, -8, 3, -512, 0, -512, 0},
      {"negative base to a non-whole power", Op::power, -8, 1.0 / 3.0, 0, 5, 0, 5},
      {"zero to a negative power", Op::power, 0, -1, 0, 11, INF, 0},
      {"zero to the power zero", Op::power, 0, 0, 1, 0, 1, 0},
      {"power overflows", Op::power, 10, 400, 0, 6, INF, 0},
      {"square root by a power", Op::power, 2.25, 0.5, 1.5, 0, 1.5, 0},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.note);
    {
      // The inner block destroys the DOS scope before the windows scope is created, so the two
      // never overlap.
      FlavourScope scope(Flavour::dos);
      expect_outcome(outcome_of([&] { return apply(c.op, c.a, c.b); }), c.dos_value, c.dos_error);
    }
    FlavourScope scope(Flavour::windows);
    expect_outcome(outcome_of([&] { return apply(c.op, c.a, c.b); }), c.windows_value, c.windows_error);
  }
}

struct SingleCase {
  const char* note;
  double value;
  float single;  // when error is 0
  int error;
};

// to_single does not ask for the flavour, so each row has one expectation and runs under both. The
// range is checked before narrowing: 3.4028235E+38 lies just above FLT_MAX as a double and raises
// 6, though rounding to the nearest single would have given FLT_MAX.
TEST(RealMathTest, NarrowingToSingle) {
  const SingleCase cases[] = {
      {"one tenth rounds to the nearest single", 0.1, 0.1f, 0},
      {"the overflow marker", 1.7E+38, std::bit_cast<float>(0x7EFFC99Eu), 0},
      {"the error marker", -1.7E+38, std::bit_cast<float>(0xFEFFC99Eu), 0},
      {"just below the largest single rounds to it", 3.402823466E+38, FLT_MAX, 0},
      {"the largest single itself", static_cast<double>(FLT_MAX), FLT_MAX, 0},
      {"the largest single, negative", -static_cast<double>(FLT_MAX), -FLT_MAX, 0},
      {"just beyond the largest single", 3.4028235E+38, 0, 6},
      {"far beyond, negative", -1E300, 0, 6},
      {"an infinity", INF, 0, 6},
      {"not a number", NaN, 0, 6},
      {"below the smallest single rounds to zero", 1E-50, 0.0f, 0},
  };
  for (Flavour flavour : {Flavour::dos, Flavour::windows}) {
    FlavourScope scope(flavour);
    for (const SingleCase& c : cases) {
      SCOPED_TRACE(c.note);
      // Widening a float to double is exact, so comparing as doubles still compares the singles
      // themselves.
      const Outcome actual = outcome_of([&] { return static_cast<double>(to_single(c.value)); });
      expect_outcome(actual, c.single, c.error);
    }
  }
}

// No flavour is set because the rounding does not depend on it. For -2.5 the floor is -3 and the
// fraction 0.5; -3 is odd, so the result is -2. 0.49999999999999994 and 4503599627370497 guard
// against rounding by adding 0.5 and taking the floor, where the addition itself would round up
// and give a wrong whole number.
TEST(RealMathTest, RoundHalfEven) {
  const double cases[][2] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {2.4999, 2},
      {-0.4, 0},
      {-1E-300, 0},
      {0.49999999999999994, 0},
      {4503599627370497.0, 4503599627370497.0},  // whole already
      {1E300, 1E300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(real_round_half_even(c[0]), c[1]);
  }
  EXPECT_TRUE(std::isinf(real_round_half_even(INF)));
  EXPECT_TRUE(std::isnan(real_round_half_even(NaN)));
}

// There is no windows error column: the windows conversions never raise, so the tests below pass 0
// for it.
struct WholeCase {
  const char* note;
  double value;
  std::int32_t dos_value;
  int dos_error;
  std::int32_t windows_value;
};

// The range is checked after rounding, so 32767.4 fits while 32767.5 becomes 32768 and raises 6 in
// DOS. Windows keeps the low 16 bits: 32768 reads as -32768, 65541 - 65536 leaves 5, and -32769 +
// 65536 gives 32767. Plus infinity has all 16 bits set, which reads as -1.
TEST(RealMathTest, WholeNumbersOf16Bits) {
  const WholeCase cases[] = {
      {"a half goes to the even one, down", 2.5, 2, 0, 2},
      {"a half goes to the even one, up", 3.5, 4, 0, 4},
      {"negative half", -2.5, -2, 0, -2},
      {"nearest", 2.6, 3, 0, 3},
      {"largest", 32767.4, 32767, 0, 32767},
      {"a half above the largest rounds out of range", 32767.5, 0, 6, -32768},
      {"smallest, a half to the even one", -32768.5, -32768, 0, -32768},
      {"below the smallest", -32769, 0, 6, 32767},
      {"low bits kept", 65541, 0, 6, 5},
      {"a multiple of 65536 far out", 1E20, 0, 6, 0},
      {"not a number", NaN, 0, 6, 0},
      {"plus infinity", INF, 0, 6, -1},
      {"minus infinity", -INF, 0, 6, 0},
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.note);
    {
      FlavourScope scope(Flavour::dos);
      expect_outcome(outcome_of([&] { return static_cast<double>(to_whole16(c.value)); }), c.dos_value,
                     c.dos_error);
    }
    FlavourScope scope(Flavour::windows);
    expect_outcome(outcome_of([&] { return static_cast<double>(to_whole16(c.value)); }), c.windows_value, 0);
  }
}

// The same rules with 2^32 as the modulus: 4294967301 is 2^32 + 5 and leaves 5.
TEST(RealMathTest, WholeNumbersOf32Bits) {
  const WholeCase cases[] = {
      {"a half goes to the even one", 4.5, 4, 0, 4},
      {"largest", 2147483647.4, INT32_MAX, 0, INT32_MAX},
      {"a half above the largest", 2147483647.5, 0, 6, INT32_MIN},
      {"smallest, a half to the even one", -2147483648.5, INT32_MIN, 0, INT32_MIN},
      {"low bits kept", 4294967301.0, 0, 6, 5},
      {"not a number", NaN, 0, 6, 0},
      {"plus infinity", INF, 0, 6, -1},
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.note);
    {
      FlavourScope scope(Flavour::dos);
      expect_outcome(outcome_of([&] { return static_cast<double>(to_whole32(c.value)); }), c.dos_value,
                     c.dos_error);
    }
    FlavourScope scope(Flavour::windows);
    expect_outcome(outcome_of([&] { return static_cast<double>(to_whole32(c.value)); }), c.windows_value, 0);
  }
}

// These helpers ignore the flavour, hence the loop over both. They compute in 64 bits before
// wrapping, so -32768 / -1 is an ordinary 32768 that wraps to -32768.
TEST(RealMathTest, WholeNumberArithmeticWraps) {
  for (Flavour flavour : {Flavour::dos, Flavour::windows}) {
    FlavourScope scope(flavour);
    EXPECT_EQ(whole16_add(32767, 1), -32768);
    EXPECT_EQ(whole16_add(-5, 3), -2);
    EXPECT_EQ(whole16_subtract(-32768, 1), 32767);
    EXPECT_EQ(whole16_multiply(256, 256), 0);
    EXPECT_EQ(whole16_multiply(300, 300), 24464);  // 90000 - 65536
    EXPECT_EQ(whole16_multiply(-32768, -1), -32768);
    EXPECT_EQ(whole16_divide(7, 2), 3);
    EXPECT_EQ(whole16_divide(-7, 2), -3);
    EXPECT_EQ(whole16_divide(-32768, -1), -32768);
    EXPECT_EQ(whole16_modulo(7, 3), 1);
    EXPECT_EQ(whole16_modulo(-7, 3), -1);
    EXPECT_EQ(whole16_modulo(7, -3), 1);
    EXPECT_EQ(whole16_modulo(-32768, -1), 0);
    EXPECT_EQ(outcome_of([] { return static_cast<double>(whole16_divide(1, 0)); }).error, 11);
    // Zero by zero raises 11 for whole numbers, unlike real_divide, which raises 6 for it in the
    // DOS flavour.
    EXPECT_EQ(outcome_of([] { return static_cast<double>(whole16_divide(0, 0)); }).error, 11);
    EXPECT_EQ(outcome_of([] { return static_cast<double>(whole16_modulo(5, 0)); }).error, 11);
  }
  EXPECT_EQ(wrap16(65535), -1);
  EXPECT_EQ(wrap16(32768), -32768);
  // -65537 + 2 * 65536 is 65535, whose 16 one bits read as -1.
  EXPECT_EQ(wrap16(-65537), -1);
  EXPECT_EQ(wrap16(INT64_MIN), 0);
  EXPECT_EQ(wrap16(INT64_MAX), -1);
}

// The two differ only for negative values that are not whole: -2.5 gives -3 by floor and -2 by
// truncation.
TEST(RealMathTest, FloorAndTruncate) {
  EXPECT_EQ(real_floor(-2.5), -3);
  EXPECT_EQ(real_floor(2.5), 2);
  EXPECT_EQ(real_truncate(-2.5), -2);
  EXPECT_EQ(real_truncate(2.5), 2);
  EXPECT_EQ(real_floor(7.0 / 3.0), 2);  // INT of a quotient in the remainder rule
}

}  // namespace
}  // namespace console
