// The whole state of the Sumwise spreadsheet: its constants, the matrix of format codes, texts and values,
// the sizes, the cursor and the window, every setting and the colours, the goto target, the range that the
// range prompts leave, and the statement register through which every failure carries its line number.
// All of it is global and lives from start to end; reset_program_state sets every item to its starting
// value, so the program can be run many times in one process.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace sumwise {

using console::CellValue;

// --- Constants -------------------------------------------------------------------------------------

inline constexpr int MAX_ROWS = 99;     // the matrix rows 0 to MAX_ROWS; row 0 is no cell of the sheet
inline constexpr int MAX_COLUMNS = 26;  // the matrix columns 0 to MAX_COLUMNS (A to Z); column 0 is no cell
inline constexpr int VISIBLE_ROWS = 22;
inline constexpr int VISIBLE_COLUMNS = 8;
inline constexpr int CELL_WIDTH = 9;  // characters of a column on screen and on paper
inline constexpr int MAX_EVAL_LEVEL = 10;

// The two marker values of a cell: an equation that cannot be evaluated, and a division by zero (too wide
// for every number template).
inline constexpr CellValue ERROR_VALUE = std::bit_cast<CellValue>(std::uint32_t{0xFEFFC99E});
inline constexpr CellValue OVERFLOW_VALUE = std::bit_cast<CellValue>(std::uint32_t{0x7EFFC99E});

inline constexpr std::string_view DEFAULT_COLOR_STRING = "1A7EF";
inline constexpr std::string_view BLACK_WHITE_COLOR_STRING = "0170F";
inline constexpr std::string_view DEFAULT_GLOBAL_FORMAT = "2";
inline constexpr std::string_view DEFAULT_FILE_NAME = "MATRIX.SWD";
inline constexpr std::string_view DEFAULT_PRINTER_DEVICE = "LPT1:";
inline constexpr int DEFAULT_PRINTER_WIDTH = 80;
inline constexpr std::string_view PI_KEY_TEXT = "3.141593";  // what F2 types

inline constexpr std::string_view NUMBER_TEMPLATE = "########";
inline constexpr std::string_view PERCENT_TEMPLATE = "####.##%";
inline constexpr std::string_view ERROR_TEXT = "ERROR   ";
inline constexpr std::string_view OVERFLOW_MARKER = ">>>>>>>>";
inline constexpr char APPROXIMATION_MARK = '\xF7';
inline constexpr char BAR_DOUBLE_UNIT =
    console::cp437::MEDIUM_SHADE;  // medium shade: two units of a bar's length
inline constexpr char BAR_SINGLE_UNIT = console::cp437::LEFT_HALF_BLOCK;  // left half block: one unit
inline constexpr std::string_view HEADER_BLOCKS = "\xDB\xDB\xDB";

inline constexpr std::string_view COMMAND_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view FORMAT_CODES = "I01234567HFESTQGD@B!%";

// The End key: the zero byte, then its extended code.
inline const console::KeyCode END_KEY = console::extended_key(console::ext::END);
inline constexpr char RETURN_KEY = console::key::ENTER;
inline constexpr char ESCAPE_KEY = console::key::ESCAPE;

// Statement numbers that more than one routine needs: the two directory listings, at which a missing file
// lets the command go on ("NO FILE"), and the top of the main loop, where the error handler continues.
namespace line {
inline constexpr int LOAD_LISTING = 5615;
inline constexpr int YEARBOOK_LISTING = 8230;
inline constexpr int MAIN_LOOP = 300;
}  // namespace line

// Sets the statement register: a failure from here on carries this line number.
inline void statement(int line_number) {
  console::set_place(line_number);
}

// --- The matrix ------------------------------------------------------------------------------------

// What a cell is and how it is shown: "" blank, "!" label, "G" global, "I", "0" to "7", the fractions
// "H" "F" "E" "S" "T" "Q", "D" date, "@" time, "B" bar graph, "%" percent. Only a sheet file brings others.
using FormatCode = std::string;

// One array of the matrix, indexed [row][column], rows 0 to MAX_ROWS and columns 0 to MAX_COLUMNS. Callers
// check both indices (inside_matrix) before indexing with anything that did not come from the sizes.
template <typename Cell>
using MatrixArray = std::array<std::array<Cell, MAX_COLUMNS + 1>, MAX_ROWS + 1>;

extern MatrixArray<FormatCode> format_code;
extern MatrixArray<std::string> cell_text;  // the equation of a number cell, or a label's text
extern MatrixArray<CellValue> cell_value;   // 0 for blank and label cells

inline bool inside_matrix(int row, int column) {
  return row >= 0 && row <= MAX_ROWS && column >= 0 && column <= MAX_COLUMNS;
}

// Every format code and text "" and every value 0.
void clear_matrix();

// --- Sizes, cursor and window (16-bit whole numbers) -------------------------------------------------

extern std::int16_t row_limit;     // configured maximum row, 1 to MAX_ROWS
extern std::int16_t column_limit;  // configured maximum column, 1 to MAX_COLUMNS
extern std::int16_t matrix_rows;   // rows in use, at most row_limit
extern std::int16_t matrix_columns;
extern char last_column_letter;   // the letter of column matrix_columns
extern std::int16_t window_rows;  // the smaller of VISIBLE_ROWS and matrix_rows
extern std::int16_t window_columns;
extern std::int16_t cursor_row;
extern std::int16_t cursor_column;
extern std::int16_t window_row_offset;  // rows scrolled off above the window
extern std::int16_t window_column_offset;
extern std::int16_t window_cursor_row;  // the cursor's place in the window, 1-based
extern std::int16_t window_cursor_column;

// The goto target (any value before move_to_target_cell clamps it) and the text typed last at a cell
// prompt ("Goto: " or a range prompt).
extern std::int16_t target_row;
extern std::int16_t target_column;
extern std::string cell_answer;

// The range that the range prompts leave for the command that asked.
extern std::int16_t range_start_row;
extern std::int16_t range_start_column;
extern std::int16_t range_end_row;
extern std::int16_t range_end_column;
extern bool range_cancelled;

// --- Settings and other program state ----------------------------------------------------------------

extern bool first_run;  // the command-line file is loaded only while it is set
extern FormatCode global_format;
extern std::string window_mode;  // fixed titles: " " none, "R" row 1, "C" column A, "B" both
extern std::string bold_option;  // exactly "ON": computed cells get the highlight bar
extern std::string current_file_name;
extern std::string compute_order;  // "R" by row, "C" by column
extern std::string color_string;   // background, title, foreground, border, highlight
extern std::int16_t background_color;
extern std::int16_t title_color;
extern std::int16_t foreground_color;
extern std::int16_t border_color;
extern std::int16_t highlight_color;
extern std::string printer_device;
extern std::int16_t printer_width;
extern std::string jump_direction;     // "C" down the column, "R" along the row, anything else no jump
extern std::int16_t status_alternate;  // 0: the lock keys on the status line; 1: printer device and width
extern bool titles_pending;      // the window was drawn with fixed titles: the main loop draws them next
extern std::int32_t free_space;  // free text storage, taken at the top of each main-loop round
extern bool monochrome_display;

// The screen row and first column of the cursor bar last drawn.
struct BarPosition {
  int row = 3;
  int column = 4;
};
extern BarPosition bar_position;

// Sets every item of this file to its starting value (a fresh run; NEW sets back only a part, start_up).
void reset_program_state();

// The bytes of text the program holds (every format code, cell text and setting), from which the free text
// storage is reckoned.
std::int32_t text_bytes_held();

}  // namespace sumwise
