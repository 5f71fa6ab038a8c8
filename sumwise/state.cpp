// The program state of the spreadsheet with its starting values.
#include "sumwise/state.h"

#include "sumwise/equations.h"

namespace sumwise {

// The three arrays describe one cell at the same [row][column], so code that blanks or changes a
// cell has to keep all three in step.
MatrixArray<FormatCode> format_code;
MatrixArray<std::string> cell_text;
MatrixArray<CellValue> cell_value;

std::int16_t row_limit = MAX_ROWS;
std::int16_t column_limit = MAX_COLUMNS;
std::int16_t matrix_rows = MAX_ROWS;
std::int16_t matrix_columns = MAX_COLUMNS;
// Has to agree with matrix_columns: column 26 is Z.
char last_column_letter = 'Z';
std::int16_t window_rows = VISIBLE_ROWS;
std::int16_t window_columns = VISIBLE_COLUMNS;
std::int16_t cursor_row = 1;
std::int16_t cursor_column = 1;
std::int16_t window_row_offset = 0;
std::int16_t window_column_offset = 0;
std::int16_t window_cursor_row = 1;
std::int16_t window_cursor_column = 1;

std::int16_t target_row = 0;
std::int16_t target_column = 0;
std::string cell_answer;

std::int16_t range_start_row = 0;
std::int16_t range_start_column = 0;
std::int16_t range_end_row = 0;
std::int16_t range_end_column = 0;
bool range_cancelled = false;

bool first_run = true;
FormatCode global_format{DEFAULT_GLOBAL_FORMAT};
std::string window_mode = " ";
std::string bold_option = "ON";
std::string current_file_name{DEFAULT_FILE_NAME};
std::string compute_order = "R";
std::string color_string{DEFAULT_COLOR_STRING};
// The five colours repeat color_string in the order of its characters, so a new default has to be
// changed in both places; the third character, 7, is the light gray foreground.
std::int16_t background_color = console::color::BLUE;
std::int16_t title_color = console::color::LIGHT_GREEN;
std::int16_t foreground_color = console::color::LIGHT_GRAY;
std::int16_t border_color = console::color::YELLOW;
std::int16_t highlight_color = console::color::WHITE;
std::string printer_device{DEFAULT_PRINTER_DEVICE};
std::int16_t printer_width = DEFAULT_PRINTER_WIDTH;
// Starts empty, while the JUMP command stores a space for no jump. Both mean the same, so test for
// C or R and not for one of these.
std::string jump_direction;
std::int16_t status_alternate = 0;
bool titles_pending = false;
std::int32_t free_space = 0;
bool monochrome_display = false;
BarPosition bar_position;

void clear_matrix() {
  for (auto& row : format_code) row.fill(FormatCode{});
  for (auto& row : cell_text) row.fill(std::string{});
  for (auto& row : cell_value) row.fill(0);
}

// The values repeat the initialisers above. A new state variable needs a line in both places, or a
// second run in the same process would begin with what the first one left.
void reset_program_state() {
  clear_matrix();
  row_limit = MAX_ROWS;
  column_limit = MAX_COLUMNS;
  matrix_rows = MAX_ROWS;
  matrix_columns = MAX_COLUMNS;
  last_column_letter = 'Z';
  window_rows = VISIBLE_ROWS;
  window_columns = VISIBLE_COLUMNS;
  cursor_row = 1;
  cursor_column = 1;
  window_row_offset = 0;
  window_column_offset = 0;
  window_cursor_row = 1;
  window_cursor_column = 1;
  target_row = 0;
  target_column = 0;
  cell_answer.clear();
  range_start_row = 0;
  range_start_column = 0;
  range_end_row = 0;
  range_end_column = 0;
  range_cancelled = false;
  first_run = true;
  global_format = DEFAULT_GLOBAL_FORMAT;
  window_mode = " ";
  bold_option = "ON";
  current_file_name = DEFAULT_FILE_NAME;
  compute_order = "R";
  color_string = DEFAULT_COLOR_STRING;
  background_color = console::color::BLUE;
  title_color = console::color::LIGHT_GREEN;
  foreground_color = console::color::LIGHT_GRAY;
  border_color = console::color::YELLOW;
  highlight_color = console::color::WHITE;
  printer_device = DEFAULT_PRINTER_DEVICE;
  printer_width = DEFAULT_PRINTER_WIDTH;
  jump_direction.clear();
  status_alternate = 0;
  titles_pending = false;
  free_space = 0;
  monochrome_display = false;
  bar_position = BarPosition{};
  // The evaluator's levels as a fresh program holds them: nothing on any level, level 1 current.
  eval_stack.fill(EvalLevel{});
  eval_level = 1;
  eval_operand = 0;
  eval_succeeded = true;
  // Clears the statement register, so that an early failure of the next run does not carry a line
  // number of the last one.
  console::set_place(0);
}

// Counts the characters in use, not the memory reserved for them, and includes row 0 and column 0.
// With an empty matrix and the starting settings the result is 25, of which the file name gives
// 10.
std::int32_t text_bytes_held() {
  std::size_t bytes = 0;
  for (int row = 0; row <= MAX_ROWS; ++row) {
    for (int column = 0; column <= MAX_COLUMNS; ++column) {
      bytes += format_code[row][column].size() + cell_text[row][column].size();
    }
  }
  // A new text setting counts towards the total only when it is added to this list. The pointers
  // avoid copying the strings.
  for (const std::string* setting :
       {&global_format, &window_mode, &bold_option, &current_file_name, &compute_order, &color_string,
        &printer_device, &jump_direction, &cell_answer}) {
    bytes += setting->size();
  }
  return static_cast<std::int32_t>(bytes);
}

}  // namespace sumwise
