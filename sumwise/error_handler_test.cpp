// The error handler's routes: "NO FILE" and the next statement at the two listings, "FILE NOT FOUND." and
// "ERROR n IN LINE NUMBER l" with the wait for Return, the files closed and the screen redrawn before the
// command is abandoned, and the end of the program when the handler itself fails.
#include "sumwise/error_handler.h"

#include <gtest/gtest.h>

#include "sumwise/screen.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using testing::Screen;
using testing::screen_of;

class ErrorHandlerTest : public testing::SumwiseTest {};

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// Raises the failure at the line with the handler installed; true when the command was abandoned.
bool abandoned_after(int number, int line_number) {
  console::install_error_handler(error_handler);
  statement(line_number);
  try {
    console::run_step([number] { console::RunError::raise(number); });
  } catch (const console::AbandonCommand&) {
    return true;
  }
  return false;
}

// Something on the screen for the redraw to clear, and a cell for it to draw.
void fill_screen() {
  apply_color_string();
  format_code[1][1] = "I";
  cell_value[1][1] = 42;
  for (int row = 1; row <= 24; ++row) {
    console::TextConsole::locate(row, 1);
    console::TextConsole::print(std::string(79, 'x'));
  }
}

struct MessageCase {
  int number;
  int line_number;
  std::string message;
};

TEST_F(ErrorHandlerTest, AFailureIsShownUntilReturnThenTheScreenIsRedrawn) {
  const std::vector<MessageCase> cases = {
      {6, 6210, "ERROR  6  IN LINE NUMBER  6210   Press Return to continue"},
      {11, 2120, "ERROR  11  IN LINE NUMBER  2120   Press Return to continue"},
      {62, 5540, "ERROR  62  IN LINE NUMBER  5540   Press Return to continue"},
      {53, 5525, "FILE NOT FOUND.  Press Return to continue"},
      {53, 6210, "FILE NOT FOUND.  Press Return to continue"},
  };
  for (const MessageCase& failure : cases) {
    console::HeadlessOptions options;
    options.script = "{dump}ab{ext 72}{dump}{Enter}";
    bool abandoned = false;
    const console::HeadlessResult result = run(
        [&] {
          fill_screen();
          abandoned = abandoned_after(failure.number, failure.line_number);
        },
        options);
    EXPECT_TRUE(abandoned) << failure.message;
    // The message stands on row 1 at the wait, and keys other than Return leave it there.
    for (std::size_t dump = 0; dump < 2; ++dump) {
      const console::testing::Dump shown = console::testing::parse_dump(result.dumps.at(dump));
      EXPECT_EQ(shown.beeps, 1);
      const Screen screen = screen_of(shown);
      EXPECT_EQ(screen.text(1), failure.message + blanks(78 - failure.message.size()) + "x ")
          << failure.message;
      EXPECT_EQ(screen.text(2), std::string(79, 'x') + " ");
    }
    // Then rows 1 to 24 are drawn anew.
    const Screen after = screen_of(result);
    EXPECT_EQ(after.text(1), blanks(80));
    EXPECT_EQ(after.text(3, 1, 12), "01\xDD      42 ");
    EXPECT_EQ(after.text(4), "02\xDD" + blanks(77));
  }
}

TEST_F(ErrorHandlerTest, AMissingFileAtAListingGoesOnWithTheNextStatement) {
  for (const int listing : {line::LOAD_LISTING, line::YEARBOOK_LISTING}) {
    bool abandoned = true;
    const console::HeadlessResult result = run([&] {
      apply_color_string();
      console::TextConsole::locate(12, 5);
      abandoned = abandoned_after(console::run_error::FILE_NOT_FOUND, listing);
      EXPECT_EQ(console::TextConsole::cursor_row(), 13);
      EXPECT_EQ(console::TextConsole::cursor_column(), 1);
    });
    EXPECT_FALSE(abandoned);
    EXPECT_EQ(screen_of(result).text(12, 1, 12), blanks(4) + "NO FILE ");
    EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 1);
  }
  // Another failure at a listing is an ordinary failure.
  console::HeadlessOptions options;
  options.script = "{Enter}";
  bool abandoned = false;
  run([&] { abandoned = abandoned_after(console::run_error::ILLEGAL_FUNCTION_CALL, line::LOAD_LISTING); },
      options);
  EXPECT_TRUE(abandoned);
}

TEST_F(ErrorHandlerTest, EveryFileIsClosed) {
  console::HeadlessOptions options;
  options.script = "{Enter}";
  run(
      [] {
        console::TextFile(1).open_output("OUT.TXT");
        console::TextFile(1).print("kept");
        console::TextFile(2).open_output("MORE.TXT");
        EXPECT_TRUE(abandoned_after(console::run_error::DISK_FULL, 5440));
        // The numbers are free again.
        console::TextFile(1).open_output("OTHER.TXT");
        console::TextFile(2).open_output("OTHER2.TXT");
        console::TextFile::close_all();
      },
      options);
  EXPECT_EQ(read_file("OUT.TXT"), "kept");
}

TEST_F(ErrorHandlerTest, AFileThatCannotBeClosedDoesNotEndTheProgram) {
  console::HeadlessOptions options;
  options.script = "{Enter}";
  run(
      [] {
        const testing::FileSizeLimit limit(16);
        console::TextFile(1).open_output("SHEET.SWD");
        console::TextFile(1).print(std::string(100, 'x'));  // still in the buffer
        EXPECT_TRUE(abandoned_after(console::run_error::DISK_FULL, 5440));
        console::TextFile(1).open_output("OTHER.TXT");
        console::TextFile::close_all();
      },
      options);
}

TEST_F(ErrorHandlerTest, AFailureInsideTheHandlerEndsTheProgram) {
  // A window taller than the screen: the redraw fails at its row labels, first in the main loop's redraw
  // (Ctrl+Home) and then again in the handler's own.
  console::HeadlessOptions options;
  options.script = "{dump}{Enter}";
  const console::HeadlessResult result = console::testing::run_expecting_end(
      [] {
        reset_program_state();
        apply_color_string();
        window_rows = 24;
        console::install_error_handler(error_handler);
        statement(line::MAIN_LOOP);
        console::run_step(redraw);
      },
      console::Flavour::dos, options, "program 0");
  const Screen message = screen_of(console::testing::parse_dump(result.dumps.at(0)));
  EXPECT_EQ(message.text(1, 1, 57), "ERROR  5  IN LINE NUMBER  1330   Press Return to continue");
  const Screen end = screen_of(result);
  bool shown = false;
  for (int row = 1; row <= 25; ++row)
    shown |= end.text(row).find("Illegal function call") != std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace sumwise
