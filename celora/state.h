// The whole state of the Celora grid spreadsheet: its constants, the grid of raw entries and values,
// the cursor, the window, the clipboard, the settings, the display state of the cell being drawn, and the
// routes of the one error handler. All of it is global and lives from start to end; start-up sets every
// item to its starting value, so a program can be run many times in one process.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "celora/build.h"
#include "console/console.h"

namespace celora {

using console::CellValue;

// --- Constants -------------------------------------------------------------------------------------

inline constexpr int MATRIX_SIZE =
    build::GRID_SIZE;  // columns and rows of the grid, indices 0 to MATRIX_SIZE - 1
inline constexpr int VISIBLE_COLUMNS = 8;
inline constexpr int VISIBLE_ROWS = 20;  // screen rows 3 to 22
inline constexpr int CELL_WIDTH = 9;     // characters of a cell's field on screen and on paper
inline constexpr int MAX_TOKEN_SLOTS = 40;

// The numbered places of the program (console::set_place), which the error handler tests. The load
// command sets them: the file listing, the opening of its data file, its last steps.
inline constexpr int LISTING_PLACE = 97;
inline constexpr int DATA_FILE_PLACE = 98;
inline constexpr int LOAD_END_PLACE = 99;

// File numbers. The file being read (the settings file at start-up, the data file of a load) always has
// READ_FILE_NUMBER, so that the "FILE NOT FOUND" route knows which file to close.
inline constexpr int READ_FILE_NUMBER = 1;
inline constexpr int SAVE_FILE_NUMBER = 2;
inline constexpr int PRINTER_FILE_NUMBER = 3;
// The file of one formatted number, opened and closed for each: "FORMAT.$$$" in the windows build, the
// null device's record in the DOS build.
inline constexpr int SCRATCH_FILE_NUMBER = 4;

// --- The grid --------------------------------------------------------------------------------------

// One table of the grid, indexed column first, then row. Callers check both indices against
// MATRIX_SIZE (inside_grid) before indexing.
template <typename Cell>
using Matrix = std::array<std::array<Cell, MATRIX_SIZE>, MATRIX_SIZE>;

// The raw entry of each cell ([FormatCode] header content); empty text: an empty cell.
extern Matrix<std::string> cell_text;
// The value of each cell as last drawn, loaded or moved; 0 for empty, label and failed cells.
extern Matrix<CellValue> cell_value;

inline bool inside_grid(int column, int row) {
  return column >= 0 && column < MATRIX_SIZE && row >= 0 && row < MATRIX_SIZE;
}

// --- Program globals (whole numbers are 16-bit signed) ------------------------------------------------

extern std::int16_t window_left;  // first visible column
extern std::int16_t window_top;   // first visible row
extern std::int16_t cursor_column;
extern std::int16_t cursor_row;
extern std::string current_file_name;  // shown on the title row; name + ".CLD" after a save or load
// The name typed at the load prompt (without ".CLD"); the "FILE NOT FOUND" route makes the file name of
// it. The load command sets it as soon as the name is read; empty at start-up.
extern std::string load_name;

extern std::string clipboard_text;
extern CellValue clipboard_value;

// Formula evaluation: the failure flag, the narrowed result and the token slots 1 to MAX_TOKEN_SLOTS
// (slot 0 is never used).
extern bool eval_error;
extern CellValue formula_result;
extern std::array<std::string, MAX_TOKEN_SLOTS + 1> formula_tokens;

// Tolerances of the fraction search by the length of the denominator's number text (lengths 2 to 6 are
// used); filled at start-up.
extern std::array<float, 7> fraction_tolerance;

// Printing, from the settings file.
extern std::string printer_device;
extern std::int16_t printer_type;
extern std::array<std::string, 4> printer_codes;  // bold on, bold off, condensed on, condensed off

// --- Display state of the cell being drawn ----------------------------------------------------------
// Set anew for every cell by evaluate_cell and read by draw_cell for that same cell only.

// A cell's own format code: bar graph, integer, fraction, real.
enum class FormatCode : char { bar = '*', integer = '%', fraction = '/', real = '!' };

extern std::string display_text;
extern bool display_is_number;
extern std::optional<FormatCode> display_format;
extern std::string display_picture;

// Sets every item above (and the place register) to its starting value and installs error_handler as
// the program's error handler.
void reset_program_state();
// Fills fraction_tolerance: 0.0001 for lengths 2 and 3, 0.001 for lengths 4 to 6 (a start-up step).
void fill_fraction_tolerance();

// --- The error handler ------------------------------------------------------------------------------
//
// Every console::RunError raised after start-up's first step reaches error_handler, which takes the
// route of its number and place:
//   - raised while a formula is evaluated: the formula fails ("ERROR", value 0).
//   - a failure of a file or device that the user named (file_error_route of data_file.h): "FILE ERROR"
//     and the number on row 3, a key wait; the command is abandoned.
//   - 53 at LISTING_PLACE: "NOT FOUND" in the listing; the load goes on after the listing.
//   - 53 elsewhere: "FILE NOT FOUND" on row 3, the read file closed, a key wait, then the last steps of a
//     load (window and cursor to 0,0, file name load_name + ".CLD"); the rest of the command (or of
//     start-up) is abandoned and the main loop pauses and redraws.
//   - a number refused while read_number_step reads one outside a formula (a typed answer, a settings
//     line, a cell's number or range corner): 6 for a number beyond the platform's range or, in the DOS
//     build, beyond 16 bits; 13 for a whole-number type mark that the number does not fit ("40000%").
//     The step is skipped and the caller takes the number as out of range: the answer is refused, the
//     cell fails, the printer type keeps its value. The formula state is left alone.
//   - 6 anywhere else (the DOS build's conversions): formula_result 0, eval_error set; the step is
//     skipped and the program goes on with the next one.
//   - any other: "FATAL ERROR" and the number on a cleared screen; the program ends.
//
// A step that may fail runs in console::run_step (console/error_route.h): when its route goes on with
// the next step, run_step returns false and the caller simply carries on; a route that abandons the
// command makes run_step throw console::AbandonCommand, which unwinds the command to the main loop (and
// start-up to its pause); the fatal route ends the program. Wrap each statement after which the program
// must go on (the file listing, a conversion that may overflow in the DOS build); a failure in a
// command outside any run_step reaches the handler through the main loop's own run_step around the
// command, so the rest of that command is skipped. Never catch console::RunError elsewhere except to
// hand it to the handler.
//
//   console::set_place(LISTING_PLACE);
//   run_step([] { console::FileSystem::list_files("*.CLD"); });  // "NOT FOUND" when nothing matches
//   ... the name prompt follows either way ...

using console::AbandonCommand;
using console::ErrorRoute;
using console::run_step;

// The routes above; start-up installs it as the program's handler.
ErrorRoute error_handler(const console::RunError& error);

// True while a formula's expression is evaluated and narrowed: a RunError then is that formula's failure.
extern bool evaluating_formula;

// True while read_number_step runs its step: a number refused then is taken as out of range.
extern bool reading_number;

// Runs one step that reads or converts a number outside a formula (an answer, a settings line, a cell's
// number or corner): true when the number was read, false when the platform refused it, so that no such
// number ever ends the program or fails a later formula. Other failures take their usual routes.
//
//   std::int16_t column = 0;
//   if (!read_number_step([&] { column = console::to_whole16(NumberText::parse(answer)); })) return;
template <typename Step>
bool read_number_step(Step&& step) {
  struct Reading {
    bool outer = reading_number;
    Reading() { reading_number = true; }
    ~Reading() { reading_number = outer; }
  } reading;
  return run_step(step);
}

// --- The spine -------------------------------------------------------------------------------------

// Start-up, then the main loop; never returns (the program ends in a command or in the error handler).
[[noreturn]] void start_up();
[[noreturn]] void main_loop();
// Draws the whole screen once, evaluating every visible cell in screen order.
void redraw();
// Moves the window at most one column and one row toward the cursor.
void follow_cursor();
// Waits 0.1 second after each command.
void command_pause();

}  // namespace celora
