// Real arithmetic, narrowing to single precision and whole numbers, with the failures of each platform
// flavour: the DOS flavour raises where the windows flavour carries infinities on or keeps low bits.
#include "console/real_math.h"

#include <cfloat>
#include <cmath>

namespace console {

namespace {

// In the DOS flavour a result that left the finite range is an overflow; the windows flavour keeps it.
double checked_result(double result) {
  if (is_dos() && !std::isfinite(result)) RunError::raise(run_error::OVERFLOW);
  return result;
}

// The low `bits` bits of a whole-valued real, read as an unsigned number. fmod is exact, so this holds
// for every magnitude: a real of 2^(bits + 53) or more is a multiple of 2^bits and gives 0.
std::uint64_t low_bits_of_whole(double whole, int bits) {
  const double modulus = std::ldexp(1.0, bits);
  double remainder = std::fmod(whole, modulus);
  if (remainder < 0) remainder += modulus;
  return static_cast<std::uint64_t>(remainder);
}

// The rounded value in the windows flavour's terms: the low bits of the whole number, with
// not-a-number as 0 and an infinity as the widest whole number of its sign.
std::uint64_t windows_whole_bits(double value, int bits) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return value > 0 ? (std::uint64_t{1} << bits) - 1 : 0;
  return low_bits_of_whole(real_round_half_even(value), bits);
}

}  // namespace

double real_add(double a, double b) {
  return checked_result(a + b);
}
double real_subtract(double a, double b) {
  return checked_result(a - b);
}
double real_multiply(double a, double b) {
  return checked_result(a * b);
}

double real_divide(double a, double b) {
  if (is_dos() && b == 0) RunError::raise(a == 0 || std::isnan(a) ? 6 : 11);
  return checked_result(a / b);
}

double real_power(double a, double b) {
  // A negative base has a real power only for a whole exponent; an infinite or not-a-number exponent is
  // left to the IEEE rules (the windows flavour carries the result on, the DOS flavour overflows).
  if (a < 0 && std::isfinite(b) && b != std::trunc(b)) RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
  if (is_dos() && a == 0 && b < 0) RunError::raise(run_error::DIVISION_BY_ZERO);
  return checked_result(std::pow(a, b));
}

float to_single(double value) {
  // The single range ends at the largest single itself, which narrows to itself; anything beyond it is an
  // overflow (and a conversion of it would have no defined result).
  if (std::isnan(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
    RunError::raise(run_error::OVERFLOW);
  return static_cast<float>(value);
}

double real_round_half_even(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  // Exact (Sterbenz) except for negative values of magnitude below about 2^-53, where it rounds to 1
  // and the whole number is 0 either way.
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::int16_t to_whole16(double value) {
  if (is_dos()) {
    const double whole = real_round_half_even(value);
    if (std::isnan(whole) || whole < INT16_MIN || whole > INT16_MAX) RunError::raise(run_error::OVERFLOW);
    return static_cast<std::int16_t>(whole);
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(windows_whole_bits(value, 16)));
}

std::int32_t to_whole32(double value) {
  if (is_dos()) {
    const double whole = real_round_half_even(value);
    if (std::isnan(whole) || whole < INT32_MIN || whole > INT32_MAX) RunError::raise(run_error::OVERFLOW);
    return static_cast<std::int32_t>(whole);
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(windows_whole_bits(value, 32)));
}

std::int16_t wrap16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

std::int16_t whole16_add(std::int16_t a, std::int16_t b) {
  return wrap16(std::int64_t{a} + b);
}
std::int16_t whole16_subtract(std::int16_t a, std::int16_t b) {
  return wrap16(std::int64_t{a} - b);
}
std::int16_t whole16_multiply(std::int16_t a, std::int16_t b) {
  return wrap16(std::int64_t{a} * b);
}

std::int16_t whole16_divide(std::int16_t a, std::int16_t b) {
  if (b == 0) RunError::raise(run_error::DIVISION_BY_ZERO);
  return wrap16(std::int64_t{a} / b);  // -32768 / -1 wraps to -32768
}

std::int16_t whole16_modulo(std::int16_t a, std::int16_t b) {
  if (b == 0) RunError::raise(run_error::DIVISION_BY_ZERO);
  return wrap16(std::int64_t{a} % b);  // the sign of the dividend, as the truncating division leaves it
}

double real_floor(double value) {
  return std::floor(value);
}
double real_truncate(double value) {
  return std::trunc(value);
}

}  // namespace console
