// The program state of the grid spreadsheet and its reset to the starting values at start-up.
#include "celora/state.h"

#include "celora/data_file.h"

namespace celora {

Matrix<std::string> cell_text;
Matrix<CellValue> cell_value;

std::int16_t window_left = 0;
std::int16_t window_top = 0;
std::int16_t cursor_column = 0;
std::int16_t cursor_row = 0;
std::string current_file_name;
std::string load_name;

std::string clipboard_text;
CellValue clipboard_value = 0;

bool eval_error = false;
CellValue formula_result = 0;
std::array<std::string, MAX_TOKEN_SLOTS + 1> formula_tokens;

std::array<float, 7> fraction_tolerance{};

std::string printer_device;
std::int16_t printer_type = 0;
std::array<std::string, 4> printer_codes;

std::string display_text;
bool display_is_number = false;
std::optional<FormatCode> display_format;
std::string display_picture;

bool evaluating_formula = false;
bool reading_number = false;

void reset_program_state() {
  for (auto& column : cell_text) column.fill(std::string{});
  for (auto& column : cell_value) column.fill(0);
  window_left = 0;
  window_top = 0;
  cursor_column = 0;
  cursor_row = 0;
  current_file_name.clear();
  load_name.clear();
  clipboard_text.clear();
  clipboard_value = 0;
  eval_error = false;
  formula_result = 0;
  formula_tokens.fill(std::string{});
  fraction_tolerance.fill(0);
  printer_device.clear();
  printer_type = 0;
  printer_codes.fill(std::string{});
  display_text.clear();
  display_is_number = false;
  display_format.reset();
  display_picture.clear();
  evaluating_formula = false;
  reading_number = false;
  // A run stopped in the middle of a file step leaves the flag set; the next run must not take its
  // first failure for one of that file's.
  named_file_in_use = false;
  console::set_place(0);
  console::install_error_handler(error_handler);
}

void fill_fraction_tolerance() {
  fraction_tolerance[2] = 0.0001f;
  fraction_tolerance[3] = 0.0001f;
  fraction_tolerance[4] = 0.001f;
  fraction_tolerance[5] = 0.001f;
  fraction_tolerance[6] = 0.001f;
}

}  // namespace celora
