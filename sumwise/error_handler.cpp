// The program's one error handler. A missing file at one of the two directory listings prints "NO FILE" and
// lets the command go on with its next statement; every other failure is shown on row 1 ("FILE NOT FOUND."
// or "ERROR " with its number and line), waits for Return, closes every file, redraws and sends the program
// back to the top of the main loop, abandoning the command and every routine that called it.
#include "sumwise/error_handler.h"

#include <cstdint>

#include "console/console.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::NumberText;
using console::TextConsole;

constexpr int LINE_BEEP = 9005;
constexpr int LINE_LISTING = 9010;
constexpr int LINE_MESSAGE_ROW = 9020;
constexpr int LINE_ERROR_MESSAGE = 9060;
constexpr int LINE_PRESS_RETURN = 9070;
constexpr int LINE_BACK_TO_MAIN_LOOP = 9090;

}  // namespace

console::ErrorRoute error_handler(const console::RunError& error) {
  statement(LINE_BEEP);
  console::Speaker::beep();
  statement(LINE_LISTING);
  if (error.number == console::run_error::FILE_NOT_FOUND &&
      (error.place == line::LOAD_LISTING || error.place == line::YEARBOOK_LISTING)) {
    TextConsole::print("NO FILE");
    TextConsole::new_line();
    return console::ErrorRoute::next_step;
  }
  statement(LINE_MESSAGE_ROW);
  clear_prompt_line();
  if (error.number == console::run_error::FILE_NOT_FOUND) {
    statement(LINE_MESSAGE_ROW);
    clear_prompt_line();
    statement(LINE_MESSAGE_ROW);
    TextConsole::print("FILE NOT FOUND.");
  } else {
    statement(LINE_ERROR_MESSAGE);
    TextConsole::print("ERROR " + NumberText::print_form(static_cast<std::int32_t>(error.number)) +
                       " IN LINE NUMBER " + NumberText::print_form(static_cast<std::int32_t>(error.place)));
  }
  statement(LINE_PRESS_RETURN);
  TextConsole::print("  Press Return to continue");
  wait_for_return();
  statement(LINE_BACK_TO_MAIN_LOOP);
  try {
    console::TextFile::close_all();
  } catch (const console::RunError&) {
    // Every file is closed all the same. The bytes that would not go (the rest of a SAVE on a full disk)
    // are lost with the file, not the sheet in memory: the program goes on.
  }
  redraw();
  return console::ErrorRoute::abandon_command;
}

}  // namespace sumwise
