// The Print menu, open until Quit: Range sets the cells to print, Setup switches the printer to 132
// columns and condensed print, Go prints the range row by row exactly as its cells are drawn on the
// screen (without row numbers or column letters) and ends with a form feed.
#include "velta/printing.h"

#include <cstdint>
#include <string>

#include "console/console.h"
#include "velta/addressing.h"
#include "velta/evaluator.h"
#include "velta/line_editor.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/selector.h"
#include "velta/state.h"
#include "velta/tables.h"

namespace velta {

namespace line {
constexpr int PRINT_MENU = 56370;
constexpr int PRINT_MENU_BAR = 56490;
constexpr int PRINT_MENU_CHOICE = 56530;
constexpr int PRINT_RANGE_COMMAND = 56770;
constexpr int PRINT_RANGE_FIRST = 56900;
constexpr int PRINT_RANGE_LAST = 56940;
constexpr int PRINTER_SETUP = 57010;
constexpr int PRINTER_SETUP_CONDENSED = 57015;
constexpr int PRINT_GO = 57050;
constexpr int PRINT_GO_WINDOW = 57052;
constexpr int PRINT_GO_MODE = 57055;
constexpr int PRINT_GO_CELL = 57140;
constexpr int PRINT_GO_LINE_END = 57175;
constexpr int PRINT_GO_FORM_FEED = 57190;
constexpr int PRINT_GO_SCREEN_MODE = 57195;
constexpr int PRINT_GO_RESTORE = 57200;
}  // namespace line

namespace {

// The printer's line width before Setup widens it.
constexpr int PRINTER_START_WIDTH = 80;

constexpr char CONDENSED_PRINT = 15;
constexpr char FORM_FEED = 12;

// While Go prints: the cells go to the printer and columns are placed from the print range's first
// column. Both are put back however Go ends, so that the error handler's redraw draws on the screen.
class PrinterMode {
 public:
  explicit PrinterMode(std::int16_t first_column) : saved_window_left_(window_left) {
    console::set_place(line::PRINT_GO_WINDOW);
    window_left = first_column;
    console::set_place(line::PRINT_GO_MODE);
    printing_to_printer = true;
  }
  ~PrinterMode() {
    printing_to_printer = false;
    window_left = saved_window_left_;
  }
  PrinterMode(const PrinterMode&) = delete;
  PrinterMode& operator=(const PrinterMode&) = delete;

 private:
  std::int16_t saved_window_left_;
};

}  // namespace

void print_menu() {
  for (;;) {
    console::set_place(line::PRINT_MENU);
    clear_prompt_line();
    menu_text = "Range Setup Go Quit ";
    print_at(0, 1);
    console::TextConsole::print("Enter First Letter of Function Above");
    console::TextConsole::new_line();
    console::set_place(line::PRINT_MENU_BAR);
    show_menu_bar();
    // Esc keeps the letter of the round before: Esc after Go prints again.
    console::set_place(line::PRINT_MENU_CHOICE);
    const int choice = menu_choice("RSGQ");
    if (choice == 1) print_range_command();
    if (choice == 2) printer_setup();
    if (choice == 3) print_range();
    if (current_key == "Q") {
      print_menu_quit = true;
      return;
    }
  }
}

void print_range_command() {
  console::set_place(line::PRINT_RANGE_COMMAND);
  clear_top_lines();
  print_at(0, 1);
  console::TextConsole::print("What is the range to print : ");
  edit_text.clear();
  edit_field();
  split_range_text();
  console::set_place(line::PRINT_RANGE_FIRST);
  const CellAddress first = parse_cell_reference(first_corner_text);
  print_first_column = first.column;
  print_first_row = first.row;
  console::set_place(line::PRINT_RANGE_LAST);
  const CellAddress last = parse_cell_reference(last_corner_text);
  print_last_column = last.column;
  print_last_row = last.row;
}

void printer_setup() {
  console::set_place(line::PRINTER_SETUP);
  console::Printer::set_width(PRINTER_WIDTH);
  console::set_place(line::PRINTER_SETUP_CONDENSED);
  console::Printer::print(std::string(1, CONDENSED_PRINT));
}

void reset_printer_width() {
  console::Printer::set_width(PRINTER_START_WIDTH);
}

void print_range() {
  console::set_place(line::PRINT_GO);
  {
    const PrinterMode printer_mode(print_first_column);
    for (int row = print_first_row; row <= print_last_row; ++row) {
      for (int column = print_first_column; column <= print_last_column; ++column) {
        console::set_place(line::PRINT_GO_CELL);
        const int slot = find_value_entry(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
        const ColumnPlace place = column_screen_x(static_cast<std::int16_t>(column));
        draw_cell(slot, static_cast<std::int16_t>(row), window_top, place);
      }
      console::set_place(line::PRINT_GO_LINE_END);
      console::Printer::new_line();
    }
    console::set_place(line::PRINT_GO_FORM_FEED);
    console::Printer::print(std::string(1, FORM_FEED));
    console::Printer::new_line();
    console::set_place(line::PRINT_GO_SCREEN_MODE);
  }
  console::set_place(line::PRINT_GO_RESTORE);
}

}  // namespace velta
