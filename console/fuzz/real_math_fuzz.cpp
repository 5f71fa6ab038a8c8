// Fuzz target: the real arithmetic and whole numbers of both flavours on any two numbers. Only the
// failures that the operations name come out, the windows flavour computes as IEEE arithmetic does, and
// whole numbers wrap as 16 bits do.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/internal/run_state.h"
#include "console/real_math.h"
#include "console/run_error.h"
#include "console/testing/fuzzing.h"

namespace {

using console::testing::finding;

// Compares bit patterns, because == would call 0.0 and -0.0 equal and hide a lost sign of zero.
// Two NaNs count as the same whatever their bits, since == is false for them and their payload is
// not checked here.
bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Runs the operation; a failure must be one of the allowed numbers.
template <typename Operation>
void allowed(const char* name, Operation operation, std::initializer_list<int> numbers) {
  try {
    operation();
  } catch (const console::RunError& error) {
    // A listed number returns from inside the handler, so finding is reached only when none
    // matches. Exceptions of other types are not caught here.
    for (const int number : numbers)
      if (error.number == number) return;
    finding(std::string(name) + " raised " + std::to_string(error.number));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::testing::FuzzInput input(data, size);
  const bool dos = input.byte() % 2 == 1;
  console::detail::set_flavour(dos ? console::Flavour::dos : console::Flavour::windows);
  const auto a = input.raw<double>();
  const auto b = input.raw<double>();
  const auto whole_a = input.raw<std::int16_t>();
  const auto whole_b = input.raw<std::int16_t>();
  const auto wide = input.raw<std::int64_t>();

  // The dos results are not compared with anything; only the failure numbers are checked.
  if (dos) {
    allowed("add", [&] { console::real_add(a, b); }, {6});
    allowed("subtract", [&] { console::real_subtract(a, b); }, {6});
    allowed("multiply", [&] { console::real_multiply(a, b); }, {6});
    allowed("divide", [&] { console::real_divide(a, b); }, {6, 11});
    allowed("power", [&] { console::real_power(a, b); }, {5, 6, 11});
  } else {
    // These four run outside allowed, so a RunError would leave the target uncaught: even a
    // division by zero has to give what a / b gives, an infinity or a NaN.
    if (!same(console::real_add(a, b), a + b)) finding("add");
    if (!same(console::real_subtract(a, b), a - b)) finding("subtract");
    if (!same(console::real_multiply(a, b), a * b)) finding("multiply");
    if (!same(console::real_divide(a, b), a / b)) finding("divide");
    allowed("power", [&] { console::real_power(a, b); }, {5});
  }
  allowed("to_single", [&] { console::to_single(a); }, {6});
  allowed("to_whole16", [&] { console::to_whole16(a); }, {6});
  allowed("to_whole32", [&] { console::to_whole32(a); }, {6});
  const double rounded = console::real_round_half_even(a);
  // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
  // gives 2 and 3.5 gives 4. A NaN has to be skipped, as it differs even from itself.
  if (std::isfinite(a) && rounded != std::nearbyint(a)) finding("round half even");
  console::real_floor(a);
  console::real_truncate(a);

  // The expected wrap, worked out in 64 bits where sums and products of two 16-bit numbers cannot
  // overflow: 32767 + 1 is 32768, or 0x8000, which reads as -32768.
  const auto low16 = [](std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFF));
  };
  if (console::whole16_add(whole_a, whole_b) != low16(std::int64_t{whole_a} + whole_b)) finding("whole add");
  if (console::whole16_subtract(whole_a, whole_b) != low16(std::int64_t{whole_a} - whole_b))
    finding("whole subtract");
  if (console::whole16_multiply(whole_a, whole_b) != low16(std::int64_t{whole_a} * whole_b))
    finding("whole multiply");
  // Only 11 may come out, so -32768 / -1, whose quotient 32768 does not fit 16 bits, must not
  // raise 6.
  allowed("whole divide", [&] { console::whole16_divide(whole_a, whole_b); }, {11});
  allowed("whole modulo", [&] { console::whole16_modulo(whole_a, whole_b); }, {11});
  if (console::wrap16(wide) != low16(wide)) finding("wrap16");
  return 0;
}
