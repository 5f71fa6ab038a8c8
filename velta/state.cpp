// The program state of the Velta spreadsheet and its reset to what a fresh start finds.
#include "velta/state.h"

namespace velta {

// Defines the globals through which the routines hand each other their data, and converts between
// key codes and one-character key texts. The selector, for instance, reads menu_text and leaves
// its choice in current_key. The reset assigns each variable one by one, so a variable added here
// needs its own line there, or its old value survives a restart.
ValueTable value_table;
FormulaTable formula_table;
NameTable name_table;
ColumnWidths column_widths{};
int value_count = 0;
int formula_count = 0;

std::int16_t cursor_column = 0;
std::int16_t cursor_row = 0;
std::int16_t window_left = 0;
std::int16_t window_top = 0;
std::int16_t window_right = 0;
std::int16_t window_bottom = 0;
bool highlight_on = false;
bool printing_to_printer = false;

std::string current_key;
std::array<int, COMMAND_COUNT + 1> command_keys{};
std::string macro_text;
std::int16_t macro_position = 0;
bool macro_running = false;

std::string edit_text;
std::string value_text;
std::string column_letters;
int last_name_slot = 0;
std::string jump_text;
std::string current_file_name;
bool print_menu_quit = false;
std::string menu_text;

std::array<EvalLevel, MAX_EVAL_LEVEL + 1> eval_stack{};
std::string first_corner_text;
std::string last_corner_text;

double range_format_decimals = 0;
std::int16_t print_first_column = 0;
std::int16_t print_first_row = 0;
std::int16_t print_last_column = 0;
std::int16_t print_last_row = 0;

PickerGrid picker_grid;
int picker_row = 0;
int picker_column = 0;
int help_row = 0;

// Going through unsigned char keeps codes above 127 positive where char is signed: the byte 0xB1
// gives 177, not -79.
int key_code(const std::string& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.front());
}

// Keeps only the low eight bits, so 300 would become the character 44. Code 0 gives a
// one-character text, not an empty one, though key_code returns 0 for both.
std::string key_text(int code) {
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

void reset_program_state() {
  // Slot 1 is left at column 0, row 0, not at TABLE_END_MARK, so the end marker must still be
  // written afterwards.
  value_table.fill(ValueEntry{});
  formula_table.fill(FormulaEntry{});
  name_table.fill(NameEntry{});
  column_widths.fill(0);
  value_count = 0;
  formula_count = 0;
  cursor_column = 0;
  cursor_row = 0;
  window_left = 0;
  window_top = 0;
  window_right = 0;
  window_bottom = 0;
  highlight_on = false;
  printing_to_printer = false;
  current_key.clear();
  command_keys.fill(0);
  macro_text.clear();
  macro_position = 0;
  macro_running = false;
  edit_text.clear();
  value_text.clear();
  column_letters.clear();
  last_name_slot = 0;
  jump_text.clear();
  current_file_name.clear();
  print_menu_quit = false;
  menu_text.clear();
  eval_stack.fill(EvalLevel{});
  first_corner_text.clear();
  last_corner_text.clear();
  range_format_decimals = 0;
  print_first_column = 0;
  print_first_row = 0;
  print_last_column = 0;
  print_last_row = 0;
  // Places become empty texts here, not the 8 blanks of an empty place.
  for (auto& row : picker_grid) row.fill(std::string{});
  picker_row = 0;
  picker_column = 0;
  help_row = 0;
  // Without this, an error raised before the next set_place would carry the previous run's
  // statement number.
  console::set_place(0);
}

}  // namespace velta
