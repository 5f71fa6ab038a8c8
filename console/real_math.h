// Real arithmetic and whole numbers as the two platform flavours compute them. Every failure is a
// RunError; nothing here has undefined behaviour (no float-to-integer conversion out of range, no
// signed overflow).
#pragma once

#include <cstdint>

#include "console/types.h"

namespace console {

// a + b, a - b, a * b: in the DOS flavour an overflow raises RunError 6; in the windows flavour
// infinities and not-a-number values are carried on.
double real_add(double a, double b);
double real_subtract(double a, double b);
double real_multiply(double a, double b);

// a / b: DOS: non-zero by zero raises 11, zero by zero and overflow raise 6; windows: IEEE results.
double real_divide(double a, double b);

// a ^ b: a negative base to a non-integer power raises 5 in both flavours; DOS: zero to a negative power
// raises 11, an overflow 6.
double real_power(double a, double b);

// Narrowing to single precision (a CellValue): a value beyond the single range, an infinity or a
// not-a-number value raises 6 in both flavours.
float to_single(double value);

// The nearest whole number, a half to the even one (2.5 gives 2, -3.5 gives -4), as a real without any
// range limit; infinities and not-a-number values come back unchanged.
double real_round_half_even(double value);

// Storing a real in a 16-bit whole number: nearest, a half to the even one; out of range: DOS raises 6,
// windows keeps the low 16 bits of the rounded number. Not-a-number and infinities: DOS 6; windows gives
// 0 for not-a-number and treats an infinity as the widest whole number of its sign (low bits all ones
// for plus infinity, all zeros for minus infinity).
std::int16_t to_whole16(double value);
// The same for a 32-bit whole number.
std::int32_t to_whole32(double value);

// Whole-number arithmetic on 16 bits: overflow wraps without error; division by zero raises 11.
std::int16_t whole16_add(std::int16_t a, std::int16_t b);
std::int16_t whole16_subtract(std::int16_t a, std::int16_t b);
std::int16_t whole16_multiply(std::int16_t a, std::int16_t b);
std::int16_t whole16_divide(std::int16_t a, std::int16_t b);  // truncates toward zero
std::int16_t whole16_modulo(std::int16_t a, std::int16_t b);
// The low 16 bits of a wider whole number, as a signed 16-bit value.
std::int16_t wrap16(std::int64_t value);

// Rounding helpers that the programs' INT and FIX use: toward minus infinity, toward zero.
double real_floor(double value);
double real_truncate(double value);

}  // namespace console
