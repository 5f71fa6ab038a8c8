// The shared types of the console layer: the cell value, key codes, colours, screen cells, the
// platform flavour and the run-time failure that every platform operation may raise.
#pragma once

#include <cstdint>
#include <string>

namespace console {

// The value of a cell in Celora and Sumwise, and the precision of Velta's evaluator.
using CellValue = float;

// What Keyboard::read_key returns: empty when no key waits, one character, or a zero byte followed by
// the extended key code.
using KeyCode = std::string;

// Extended key codes (the second byte of a two-byte KeyCode).
namespace ext {
inline constexpr int F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int F10 = 68;
inline constexpr int HOME = 71;
inline constexpr int UP = 72;
inline constexpr int PAGE_UP = 73;
inline constexpr int LEFT = 75;
inline constexpr int RIGHT = 77;
inline constexpr int END = 79;
inline constexpr int DOWN = 80;
inline constexpr int PAGE_DOWN = 81;
inline constexpr int INSERT = 82;
inline constexpr int DELETE = 83;
inline constexpr int CTRL_LEFT = 115;
inline constexpr int CTRL_RIGHT = 116;
inline constexpr int CTRL_END = 117;
inline constexpr int CTRL_PAGE_DOWN = 118;
inline constexpr int CTRL_HOME = 119;
inline constexpr int CTRL_PAGE_UP = 132;
inline constexpr int F11 = 133;
inline constexpr int F12 = 134;
inline constexpr int SHIFT_TAB = 15;
}  // namespace ext

// The two-byte KeyCode of an extended key.
inline KeyCode extended_key(int code) {
  return KeyCode{'\0', static_cast<char>(code)};
}

// One colour byte: foreground in bits 0-3, background in bits 4-6, bit 7 blinking.
using TextAttribute = std::uint8_t;

// One character cell of the 80 by 25 screen: a code page 437 character and its colours.
struct ScreenCell {
  std::uint8_t character = ' ';
  TextAttribute attribute = 0x07;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLUMNS = 80;

// The platform a deliverable was written for; number reading, line ends, arithmetic failures, the print
// window and the fatal end follow it.
enum class Flavour { dos, windows };

// The flavour of the running program, fixed by its main before the program starts.
Flavour flavour();
bool is_dos();

// A run-time failure: its number in the standard numbering and the statement where it happened.
struct RunError {
  int number = 0;
  int place = 0;
  // Raises a RunError of the program's own, at the current statement.
  [[noreturn]] static void raise(int number);
};

// The program's statement register: each program sets it before a statement that can fail, and every
// RunError raised from then on carries it as its place.
void set_place(int place);
int current_place();

// Thrown by Process::end; neither a RunError nor a std::exception, so that no program catches it.
struct ProgramEnd {};

// The standard text of a failure number ("Overflow", "File not found", ...), for the fatal end of a DOS
// program whose error handler fails.
std::string run_error_text(int number);

}  // namespace console
