// The whole state of the Velta spreadsheet: its limits and constants, the value, formula and name
// tables with their end markers, the column widths, the cursor and window, the key being dispatched,
// the running macro, the texts that prompts and commands pass along, and the statement numbers that
// every routine sets before a statement that can fail. All of it is global and lives from the restart
// to the end; reset_program_state puts every item back to what a fresh start finds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace velta {

using console::CellValue;

// --- Limits and constants ----------------------------------------------------------------------------

inline constexpr int MAX_COLUMNS = 2000;   // column widths 0 to MAX_COLUMNS; no window column beyond it
inline constexpr int MAX_FORMULAS = 1500;  // formula slots 0 to MAX_FORMULAS (slot 0 unused)
inline constexpr int MAX_VALUES = 1500;    // value slots 0 to MAX_VALUES (slot 0 unused)
inline constexpr int MAX_NAMES = 10;       // name slots 0 to MAX_NAMES (slot 0 unused)
inline constexpr std::int16_t TABLE_END_MARK = 999;  // column and row of the end marker entry
inline constexpr std::int16_t DEFAULT_COLUMN_WIDTH = 10;
inline constexpr std::int16_t DEFAULT_DECIMALS = 3;
inline constexpr int SAVED_WIDTHS = 100;  // the widths that travel in the worksheet file
inline constexpr int PAGE_STEP = 12;      // rows moved by PgDn and PgUp
inline constexpr int VISIBLE_ROWS = 22;   // screen rows 4 to 25
inline constexpr int FIRST_GRID_ROW = 4;  // the screen row of the window's top row
inline constexpr int MAX_VISIBLE_COLUMNS = 30;
inline constexpr int EXTENDED_KEY_BASE = 100;  // a two-character key becomes the code 100 + its scan code
inline constexpr int MAX_EVAL_LEVEL = 30;      // evaluator levels 0 to MAX_EVAL_LEVEL
inline constexpr int PICKER_ROWS = 15;
inline constexpr int PICKER_COLUMNS = 7;
inline constexpr int PRINTER_WIDTH = 132;
inline constexpr int COMMAND_COUNT = 15;

// Every file the program opens is file number 1.
inline constexpr int FILE_NUMBER = 1;

inline constexpr char LABEL_QUOTE = '"';

// The initials of the main menu's items in the order of its dispatch.
inline constexpr std::string_view MENU_LETTERS = "FQEWRNMCIDP";
// The operator characters of formulas, codes 1 to 8 by position.
inline constexpr std::string_view OPERATORS = "*/+-^%()";

inline constexpr std::string_view DOLLAR_PICTURE = "###,###,###,###.##";
inline constexpr std::string_view GENERAL_PICTURE = "#############";
inline constexpr std::string_view COMMA_PICTURE = "###,###,###,###";

inline constexpr std::string_view DEFAULT_FILE_NAME = "NONAME.WKS";

// The character codes of the keys as the program dispatches them (EXTENDED_KEY_BASE + scan code for an
// extended key).
namespace key {
inline constexpr int BACKSPACE = console::key::BACKSPACE;
inline constexpr int TAB = console::key::TAB;
inline constexpr int ENTER = console::key::ENTER;
inline constexpr int ESCAPE = console::key::ESCAPE;
inline constexpr int F1 = EXTENDED_KEY_BASE + console::ext::F1;
inline constexpr int F2 = EXTENDED_KEY_BASE + console::ext::F2;
inline constexpr int F3 = EXTENDED_KEY_BASE + console::ext::F3;
inline constexpr int F5 = EXTENDED_KEY_BASE + console::ext::F5;
inline constexpr int F9 = EXTENDED_KEY_BASE + console::ext::F9;
inline constexpr int HOME = EXTENDED_KEY_BASE + console::ext::HOME;
inline constexpr int UP = EXTENDED_KEY_BASE + console::ext::UP;
inline constexpr int PAGE_UP = EXTENDED_KEY_BASE + console::ext::PAGE_UP;
inline constexpr int LEFT = EXTENDED_KEY_BASE + console::ext::LEFT;
inline constexpr int RIGHT = EXTENDED_KEY_BASE + console::ext::RIGHT;
inline constexpr int END = EXTENDED_KEY_BASE + console::ext::END;
inline constexpr int DOWN = EXTENDED_KEY_BASE + console::ext::DOWN;
inline constexpr int PAGE_DOWN = EXTENDED_KEY_BASE + console::ext::PAGE_DOWN;
inline constexpr int DEL = EXTENDED_KEY_BASE + console::ext::DELETE;
}  // namespace key

// Display format codes of a value entry; any other code draws nothing.
namespace format {
inline constexpr std::int16_t DOLLAR = 1;
inline constexpr std::int16_t GENERAL = 2;
inline constexpr std::int16_t PERCENT = 3;
inline constexpr std::int16_t COMMA = 4;
}  // namespace format

// --- Statement numbers -----------------------------------------------------------------------------
// The program's own line numbers; a RunError carries the one set last (console::set_place).

namespace line {
// Start-up and restart.
inline constexpr int START_UP = 5;
inline constexpr int INSTALL_HANDLER = 10;
inline constexpr int TITLE = 50;
inline constexpr int ADAPTATION = 90;
inline constexpr int TITLE_PROMPT = 130;
inline constexpr int RESTART = 170;
inline constexpr int RESTART_LIMITS = 250;
inline constexpr int RESTART_TABLES = 330;
inline constexpr int RESTART_CURSOR = 370;
inline constexpr int RESTART_COUNTS = 410;
inline constexpr int RESTART_PICTURES = 450;
inline constexpr int RESTART_COMMAND_KEYS = 530;
inline constexpr int RESTART_FILE_NAME = 570;
inline constexpr int RESTART_OPERATORS = 610;
inline constexpr int RESTART_PRINT_QUIT = 650;
inline constexpr int RESTART_WIDTHS = 690;
inline constexpr int RESTART_FORMATS = 730;
inline constexpr int RESTART_WINDOW = 770;
inline constexpr int RESTART_INIT_TABLES = 810;
// The main loop.
inline constexpr int READY = 850;
inline constexpr int READY_COLORS = 855;
inline constexpr int DISPATCH = 890;
inline constexpr int LOOP_AGAIN = 930;
// Cell tables and addressing.
inline constexpr int FIND_VALUE_ENTRY = 6170;
inline constexpr int FIND_VALUE_SCAN_FOUND = 6490;
inline constexpr int FIND_VALUE_SEARCH_FOUND = 6930;
inline constexpr int DELETE_VALUE_ENTRY = 7370;
inline constexpr int DELETE_VALUE_MOVE = 7610;
inline constexpr int DELETE_VALUE_COUNT = 7730;
inline constexpr int DELETE_VALUE_CLEAR_LAST = 7770;
inline constexpr int DELETE_CELL_FORMULA = 7810;
inline constexpr int DELETE_FORMULA_COUNT = 8090;
inline constexpr int DELETE_FORMULA_RESTORE = 8130;
inline constexpr int FIND_NAMED_CELL = 8250;
inline constexpr int FIND_NAMED_CELL_FOUND = 8530;
inline constexpr int FIND_FORMULA_ENTRY = 8730;
inline constexpr int PARSE_CELL_REFERENCE = 9090;
inline constexpr int PARSE_REFERENCE_COLUMN = 9690;
inline constexpr int PARSE_REFERENCE_ROW = 9730;
inline constexpr int STORE_FORMULA = 15290;
inline constexpr int STORE_FORMULA_REPLACE = 15530;
inline constexpr int STORE_FORMULA_INSERT = 15850;
inline constexpr int STORE_VALUE = 16010;
inline constexpr int STORE_VALUE_REPLACE = 16290;
inline constexpr int STORE_VALUE_INSERT = 16690;
inline constexpr int INIT_TABLES = 28850;
inline constexpr int INIT_TABLES_JUMP = 28930;
inline constexpr int INIT_TABLES_REDRAW = 28970;
inline constexpr int LETTERS_TO_COLUMN = 37410;
inline constexpr int LETTERS_TO_COLUMN_ADD = 37730;
inline constexpr int COLUMN_TO_LETTERS = 37930;
inline constexpr int COLUMN_TO_LETTERS_THIRD = 38210;
inline constexpr int COLUMN_TO_LETTERS_SECOND = 38410;
inline constexpr int COLUMN_TO_LETTERS_LAST = 38570;
// The screen.
inline constexpr int REDRAW = 9810;
inline constexpr int REDRAW_BLANK = 10050;
inline constexpr int REDRAW_HEADERS = 10170;
inline constexpr int REDRAW_RIGHT = 10250;
inline constexpr int REDRAW_BOTTOM = 10290;
inline constexpr int REDRAW_CELLS = 10410;
inline constexpr int REDRAW_PULL_CURSOR = 10440;
inline constexpr int REDRAW_HIGHLIGHT = 10450;
inline constexpr int DRAW_VISIBLE_CELLS = 10530;
inline constexpr int DRAW_VISIBLE_FIRST = 10690;
inline constexpr int DRAW_VISIBLE_PLACE = 10850;
inline constexpr int DRAW_VISIBLE_CELL = 10970;
inline constexpr int FIND_FIRST_ENTRY = 11170;
inline constexpr int DRAW_CELL = 11570;
inline constexpr int DRAW_CELL_LOCATE = 11770;
inline constexpr int DRAW_CELL_BLANK = 11850;
inline constexpr int DRAW_CELL_NUMBER = 12010;
inline constexpr int DRAW_CELL_LABEL = 12090;
inline constexpr int DRAW_CELL_PRINT = 12130;
inline constexpr int DRAW_HEADERS = 12290;
inline constexpr int HEADERS_BAR = 12490;
inline constexpr int HEADERS_LETTERS = 12650;
inline constexpr int HEADERS_PAST_LAST_COLUMN = 12690;
inline constexpr int HEADERS_FIT = 12730;
inline constexpr int HEADERS_PRINT_LETTERS = 12810;
inline constexpr int HEADERS_COUNT = 12970;
inline constexpr int HEADERS_ROW_BLANKS = 13010;
inline constexpr int HEADERS_ROW_NUMBER = 13060;
inline constexpr int HEADERS_ROW_NEXT = 13130;
inline constexpr int HEADERS_COLORS = 13170;
inline constexpr int DISPATCH_KEY = 13250;
inline constexpr int DISPATCH_MACRO = 13490;
inline constexpr int DISPATCH_POLL = 13650;
inline constexpr int DISPATCH_EXTENDED = 13690;
inline constexpr int DISPATCH_FIND = 13810;
inline constexpr int DISPATCH_RUN = 13890;
inline constexpr int DISPATCH_RETURN = 13930;
inline constexpr int DISPATCH_MACRO_KEY = 13970;
inline constexpr int DISPATCH_ENTRY = 14010;
inline constexpr int DRAW_CURRENT_CELL = 18010;
inline constexpr int CURRENT_FIND = 18210;
inline constexpr int CURRENT_COLORS = 18250;
inline constexpr int CURRENT_DRAW = 18410;
inline constexpr int CURRENT_PLAIN = 18450;
inline constexpr int CURRENT_STATUS_COLORS = 18490;
inline constexpr int CURRENT_LETTERS = 18530;
inline constexpr int CURRENT_CLEAR = 18570;
inline constexpr int CURRENT_ADDRESS = 18610;
inline constexpr int CURRENT_FORMULA = 18690;
inline constexpr int CURRENT_VALUE = 18770;
inline constexpr int MOVE_CURSOR = 18850;
inline constexpr int CURSOR_UP = 19130;
inline constexpr int CURSOR_DOWN = 19570;
inline constexpr int CURSOR_LEFT = 20010;
inline constexpr int CURSOR_RIGHT = 20570;
inline constexpr int PAGE_DOWN = 21050;
inline constexpr int PAGE_UP = 21170;
inline constexpr int PAGE_UP_CURSOR = 21250;
inline constexpr int PAGE_UP_WINDOW = 21290;
inline constexpr int GO_HOME = 21370;
inline constexpr int COLUMN_SCREEN_X = 29050;
inline constexpr int COLUMN_SCREEN_X_FIRST = 29290;
inline constexpr int COLUMN_SCREEN_X_WIDTHS = 29530;
inline constexpr int DRAW_NUMBER = 32490;
inline constexpr int DRAW_NUMBER_CHOICE = 32650;
inline constexpr int DRAW_DOLLAR = 32730;
inline constexpr int DOLLAR_PICTURE_CUT = 32770;
inline constexpr int DOLLAR_PRINT = 32780;
inline constexpr int DRAW_GENERAL = 32810;
inline constexpr int GENERAL_PICTURE_CUT = 32850;
inline constexpr int GENERAL_PRINT = 32890;
inline constexpr int DRAW_PERCENT = 32930;
inline constexpr int PERCENT_PICTURE_CUT = 32970;
inline constexpr int PERCENT_PRINT = 33010;
inline constexpr int DRAW_COMMA = 33050;
inline constexpr int COMMA_PICTURE_CUT = 33090;
inline constexpr int COMMA_PRINT = 33130;
inline constexpr int SCROLL_ROWS_DOWN = 38690;
inline constexpr int SCROLL_ROWS_UP = 39130;
// Macros and the small routines every command uses.
inline constexpr int NEXT_MACRO_KEY = 44650;
inline constexpr int MACRO_PLAIN_KEY = 44890;
inline constexpr int MACRO_WORD = 45050;
inline constexpr int MACRO_CLOSE = 45130;
inline constexpr int MACRO_ERROR = 45175;
inline constexpr int MACRO_ERROR_WAIT = 45185;
inline constexpr int MACRO_ERROR_STOP = 45195;
inline constexpr int MACRO_WORD_TEXT = 45210;
inline constexpr int MACRO_WORD_LAST = 45575;
inline constexpr int MACRO_NEXT = 45610;
inline constexpr int MACRO_END = 45650;
inline constexpr int START_MACRO = 45730;
inline constexpr int START_MACRO_TEXT = 46010;
inline constexpr int CLEAR_PROMPT_LINE = 59090;
inline constexpr int CLEAR_TOP_LINES = 59210;
inline constexpr int CLEAR_TOP_LINES_PRINT = 59240;
inline constexpr int WAIT_FOR_KEY = 59310;
inline constexpr int FIND_NAME_SLOT = 59430;
inline constexpr int START_HELP_PAGE = 59590;
inline constexpr int DRAW_CELL_ADDRESS = 59670;
inline constexpr int ERROR_HANDLER = 60000;
inline constexpr int ERROR_MESSAGE = 60010;
inline constexpr int ERROR_WAIT = 60050;
inline constexpr int ERROR_CLEAR = 60090;
inline constexpr int ERROR_HOME = 60130;
inline constexpr int ERROR_RESUME = 60170;
}  // namespace line

// --- The tables ------------------------------------------------------------------------------------

// What a non-empty cell shows: a number text or a label (beginning with LABEL_QUOTE), and its format.
struct ValueEntry {
  std::int16_t column = 0;
  std::int16_t row = 0;
  std::string text;
  std::int16_t format_code = 0;
  std::int16_t decimals = 0;
};

// The formula of a cell, without its leading "=".
struct FormulaEntry {
  std::int16_t column = 0;
  std::int16_t row = 0;
  std::string text;
};

// One name for one cell.
struct NameEntry {
  std::string name;
  std::int16_t column = 0;
  std::int16_t row = 0;
};

// Slots 1 to value_count hold the entries in cell order (by column, then row); slot value_count + 1
// holds the end marker (TABLE_END_MARK, TABLE_END_MARK, empty text); slot 0 is never used.
using ValueTable = std::array<ValueEntry, MAX_VALUES + 1>;
using FormulaTable = std::array<FormulaEntry, MAX_FORMULAS + 1>;
// Slots 1 upward without gaps; the first empty name ends the list.
using NameTable = std::array<NameEntry, MAX_NAMES + 1>;
using ColumnWidths = std::array<std::int16_t, MAX_COLUMNS + 1>;

extern ValueTable value_table;
extern FormulaTable formula_table;
extern NameTable name_table;
extern ColumnWidths column_widths;
extern int value_count;
extern int formula_count;

// --- Cursor, window and screen -----------------------------------------------------------------------

extern std::int16_t cursor_column;
extern std::int16_t cursor_row;
extern std::int16_t window_left;    // first visible column
extern std::int16_t window_top;     // first visible row
extern std::int16_t window_right;   // last visible column, set by each redraw
extern std::int16_t window_bottom;  // window_top + 21 after each redraw
// True: draw_current_cell draws the cursor cell in colours 0,3 and writes the status rows again.
extern bool highlight_on;
// True while the Print command's Go runs: draw_cell sends its text to the printer instead of the screen.
extern bool printing_to_printer;

// --- Keys and macros ---------------------------------------------------------------------------------

// The key being dispatched, as one character (empty until the first key): its own code, or
// EXTENDED_KEY_BASE + the scan code of an extended key. Menus leave the chosen letter in it.
extern std::string current_key;
// The fifteen command keys by command number (slot 0 unused), as character codes.
extern std::array<int, COMMAND_COUNT + 1> command_keys;
// The running macro: its text, the position (from 1) of its next character, whether keys come from it.
extern std::string macro_text;
extern std::int16_t macro_position;
extern bool macro_running;

// The code (0 to 255) of a one-character key text; 0 for an empty text.
int key_code(const std::string& key);
// The one-character key text of a code 0 to 255.
std::string key_text(int code);

// --- Texts passed between routines -------------------------------------------------------------------

// The text through which every prompt is answered (the row-1 editor edits it); the evaluator reads the
// formula it evaluates from it.
extern std::string edit_text;
// The text that store_value stores as the cursor cell's value text.
extern std::string value_text;
// The letters of the column last written or parsed (column_to_letters, parse_cell_reference).
extern std::string column_letters;
// The name slot that find_named_cell found last.
extern int last_name_slot;
// The reference text of the last Jump; "A1" after init_tables.
extern std::string jump_text;
// The worksheet file name with its extension.
extern std::string current_file_name;
// Set when the Print menu is left with Quit; the main menu then brings the cursor home.
extern bool print_menu_quit;
// The menu bar being shown: items separated by one blank, one blank after the last.
extern std::string menu_text;

// --- Evaluator ---------------------------------------------------------------------------------------

// One level of the evaluator: its value and the code of its pending operator (0 none, 1 to 6).
struct EvalLevel {
  CellValue value = 0;
  int pending_operator = 0;
};
// Levels 0 to MAX_EVAL_LEVEL; level 0 keeps what an earlier formula left in it.
extern std::array<EvalLevel, MAX_EVAL_LEVEL + 1> eval_stack;
// The two corner texts of a typed range (split_range_text) or of a range function's argument.
extern std::string first_corner_text;
extern std::string last_corner_text;

// --- Range commands and printing -----------------------------------------------------------------------

// The decimals of the last Range Format that asked for them (0 before any); Dollar keeps them.
extern double range_format_decimals;
// The print range, set by Print Range; 0, 0, 0, 0 after the restart.
extern std::int16_t print_first_column;
extern std::int16_t print_first_row;
extern std::int16_t print_last_column;
extern std::int16_t print_last_row;

// --- File picker and manual ----------------------------------------------------------------------------

// Places (1..PICKER_ROWS, 1..PICKER_COLUMNS); an empty place holds 8 blanks. Index 0 unused.
using PickerGrid = std::array<std::array<std::string, PICKER_COLUMNS + 1>, PICKER_ROWS + 1>;
extern PickerGrid picker_grid;
// The highlighted place of the picker; it stays set after a pick until the next pick.
extern int picker_row;
extern int picker_column;
// The screen row on which the manual's next line is printed.
extern int help_row;

// --- Whole state ---------------------------------------------------------------------------------------

// Puts every item above back to what a fresh start finds: tables released (all slots empty and zero),
// texts empty, numbers zero, no macro running, the statement number 0. The restart then sets the
// defaults. The Erase command calls it before it jumps to the restart; a new run in the same process
// (the tests) starts from it too.
void reset_program_state();

// Cell order: (c1, r1) comes before (c2, r2) when c1 < c2, or c1 = c2 and r1 < r2.
inline bool comes_before(std::int16_t c1, std::int16_t r1, std::int16_t c2, std::int16_t r2) {
  return c1 < c2 || (c1 == c2 && r1 < r2);
}

}  // namespace velta
