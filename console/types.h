// The shared types of the console layer: the cell value, screen cells and the platform flavour; with
// them the key codes and their names (key_codes.h) and the run-time failure (run_error.h).
#pragma once

#include <cstdint>
#include <string>

#include "console/key_codes.h"
#include "console/run_error.h"

namespace console {

// The value of a cell in Celora and Sumwise, and the precision of Velta's evaluator.
using CellValue = float;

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

}  // namespace console
