// The run-time failure that platform operations and the programs' checked arithmetic raise: its number
// in the standard numbering (by name in run_error::), the statement register that gives its place, the
// standard text of each number, and the end of a program that is neither.
#pragma once

#include <string>

namespace console {

// A run-time failure: its number in the standard numbering and the statement where it happened.
struct RunError {
  int number = 0;
  int place = 0;
  // Raises a RunError of the program's own, at the current statement.
  [[noreturn]] static void raise(int number);
};

// The failure numbers by name.
namespace run_error {
inline constexpr int ILLEGAL_FUNCTION_CALL = 5;
inline constexpr int OVERFLOW = 6;
inline constexpr int OUT_OF_MEMORY = 7;
inline constexpr int SUBSCRIPT_OUT_OF_RANGE = 9;
inline constexpr int DIVISION_BY_ZERO = 11;
inline constexpr int TYPE_MISMATCH = 13;
inline constexpr int OUT_OF_STRING_SPACE = 14;
inline constexpr int DEVICE_TIMEOUT = 24;
inline constexpr int DEVICE_FAULT = 25;
inline constexpr int OUT_OF_PAPER = 27;
inline constexpr int FIELD_OVERFLOW = 50;
inline constexpr int INTERNAL_ERROR = 51;
inline constexpr int BAD_FILE_NUMBER = 52;  // "Bad file name or number"
inline constexpr int FILE_NOT_FOUND = 53;
inline constexpr int BAD_FILE_MODE = 54;
inline constexpr int FILE_ALREADY_OPEN = 55;
inline constexpr int DEVICE_IO_ERROR = 57;
inline constexpr int FILE_ALREADY_EXISTS = 58;
inline constexpr int DISK_FULL = 61;
inline constexpr int INPUT_PAST_END = 62;
inline constexpr int BAD_FILE_NAME = 64;
inline constexpr int TOO_MANY_FILES = 67;
inline constexpr int DEVICE_UNAVAILABLE = 68;
inline constexpr int PERMISSION_DENIED = 70;
inline constexpr int DISK_NOT_READY = 71;
inline constexpr int DISK_MEDIA_ERROR = 72;
inline constexpr int PATH_FILE_ACCESS_ERROR = 75;
inline constexpr int PATH_NOT_FOUND = 76;
inline constexpr int INVALID_HANDLE = 258;  // a font handle that no font has
}  // namespace run_error

// The program's statement register: each program sets it before a statement that can fail, and every
// RunError raised from then on carries it as its place.
void set_place(int place);
int current_place();

// Thrown by Process::end; neither a RunError nor a std::exception, so that no program catches it.
struct ProgramEnd {};

// The standard text of a failure number ("Overflow", "File not found", ...), "Unprintable error" for a
// number without one.
std::string run_error_text(int number);

}  // namespace console
