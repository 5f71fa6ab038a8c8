// The two range prompts that most special commands share: the starting and the ending cell of a range on
// row 1. A cell outside the sheet in use is refused with "...Out of range" and asked again; "00" at the
// ending prompt, or an end above or left of the start, cancels the range for the command that asked.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "sumwise/main_loop.h"
#include "sumwise/screen.h"
#include "sumwise/slash_commands.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::TextConsole;

constexpr std::string_view START_PROMPT = "Enter source range starting cell: ";
constexpr std::string_view END_PROMPT = "Enter source range ending cell (00 cancel): ";
constexpr std::string_view END_PROMPT_LEAD = "-  :  ";
constexpr std::string_view CANCEL_ANSWER = "00";

// The column of a typed cell name: its first character upper-cased, A giving 1 (a digit gives a negative
// number). The answer is never empty here.
std::int16_t typed_column(const std::string& answer) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(upper_first_char(answer)[0]) - 64);
}

// The row of a typed cell name: the number after its first character, to the nearest whole number
// (RunError 6 beyond 16 bits, at the statement the caller has set).
std::int16_t typed_row(const std::string& answer) {
  return console::to_whole16(console::NumberText::parse(answer.substr(1)));
}

bool inside_sheet(std::int16_t row, std::int16_t column) {
  return row >= 1 && row <= matrix_rows && column >= 1 && column <= matrix_columns;
}

// Right after the typed answer on row 1, which input_line leaves on its row.
void refuse_out_of_range() {
  console::Speaker::beep();
  TextConsole::print("...Out of range");
  TextConsole::new_line();
  short_delay();
}

void prompt_for_start() {
  statement(3210);
  clear_prompt_line();
  statement(3220);
  cell_answer = TextConsole::input_line(std::string(START_PROMPT), console::InputEnd::stay);
}

// The ending prompt shows the answer typed last (the start, or an end refused as out of range) first.
void prompt_for_end() {
  statement(3310);
  clear_prompt_line();
  TextConsole::print(cell_answer);
  TextConsole::print(std::string(END_PROMPT_LEAD));
  statement(3320);
  cell_answer = TextConsole::input_line(std::string(END_PROMPT), console::InputEnd::stay);
}

}  // namespace

void ask_range_start() {
  prompt_for_start();
  parse_range_start();
}

void parse_range_start() {
  for (;;) {
    statement(3230);
    if (cell_answer.empty()) {
      range_start_row = cursor_row;
      range_start_column = cursor_column;
      return;
    }
    statement(3240);
    range_start_column = typed_column(cell_answer);
    statement(3250);
    range_start_row = typed_row(cell_answer);
    statement(3260);
    if (inside_sheet(range_start_row, range_start_column)) break;
    refuse_out_of_range();
    prompt_for_start();
  }
  statement(3270);
}

void ask_range_end() {
  prompt_for_end();
  parse_range_end();
}

void parse_range_end() {
  for (;;) {
    statement(3330);
    if (cell_answer.empty()) {
      range_end_row = cursor_row;
      range_end_column = cursor_column;
      break;
    }
    statement(3335);
    if (cell_answer == CANCEL_ANSWER) {
      range_cancelled = true;
      return;
    }
    statement(3340);
    range_end_column = typed_column(cell_answer);
    statement(3350);
    range_end_row = typed_row(cell_answer);
    statement(3360);
    if (inside_sheet(range_end_row, range_end_column)) break;
    refuse_out_of_range();
    prompt_for_end();
  }
  statement(3370);
  range_cancelled = false;
  if (range_end_row < range_start_row || range_end_column < range_start_column) {
    clear_prompt_line();
    TextConsole::print("Incorrect range!  Press Return");
    wait_for_return();
    range_cancelled = true;
  }
  statement(3380);
}

}  // namespace sumwise
