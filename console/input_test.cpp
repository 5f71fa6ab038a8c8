// Line and item input on the headless console: echo, Backspace, function-key texts, where the cursor
// ends, and "Redo from start".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/keyboard.h"
#include "console/run.h"
#include "console/testing/testing.h"
#include "console/text_console.h"

namespace console {
namespace {

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct InputRun {
  HeadlessResult result;
  std::string answer;
  int row_after = 0;
  int column_after = 0;
};

InputRun run_input(const std::string& script, const std::function<std::string()>& input) {
  InputRun run;
  HeadlessOptions options;
  options.script = script;
  // The cursor is read inside the program, straight after the input returns, so that it shows
  // where the input itself left it. The lambda fills run by reference, and the result is stored
  // once the run is over.
  run.result = testing::run_expecting_end(
      [&] {
        run.answer = input();
        run.row_after = TextConsole::cursor_row();
        run.column_after = TextConsole::cursor_column();
      },
      Flavour::dos, options, testing::RETURNED);
  return run;
}

TEST(InputLine, EchoesAndEditsWithBackspace) {
  // The answer goes ab, a, ac, a, then empty; the fourth Backspace finds nothing to take back and
  // must leave the prompt alone.
  const InputRun run = run_input("ab{BS}c{BS}{BS}{BS}xy, \"z\"{Enter}", [] {
    TextConsole::locate(3, 1);
    return TextConsole::input_line("Name: ");
  });
  EXPECT_EQ(run.answer, "xy, \"z\"");  // commas and quotes are ordinary characters
  // text_rows counts from 0 while locate counts from 1, so row 3 is index 2.
  EXPECT_EQ(trimmed(run.result.text_rows[2]), "Name: xy, \"z\"");
  EXPECT_EQ(run.row_after, 4);  // the next row
  EXPECT_EQ(run.column_after, 1);
  EXPECT_EQ(run.result.end, "program 0");
}

TEST(InputLine, StayLeavesTheCursorAfterTheAnswer) {
  const InputRun run = run_input("A5{Enter}", [] {
    TextConsole::locate(1, 1);
    return TextConsole::input_line("Goto: ", InputEnd::stay);
  });
  EXPECT_EQ(run.answer, "A5");
  EXPECT_EQ(run.row_after, 1);
  // The prompt takes columns 1 to 6 and the answer 7 and 8, which leaves the cursor in column 9.
  EXPECT_EQ(run.column_after, 9);
}

TEST(InputLine, FunctionKeyTextsArriveAsTypedAndOtherKeysAreIgnored) {
  const InputRun run = run_input("{F2}{Left}{F5}{Esc}{Tab}!{Enter}", [] {
    Keyboard::set_function_key(2, "3.141593");
    return TextConsole::input_line("Value: ");
  });
  EXPECT_EQ(run.answer, "3.141593!");
}

TEST(InputLine, BackspaceTakesBackACharacterAcrossTheRowEnd) {
  // The text abc fills columns 78 to 80, so taking back the c has to step back over the row end.
  // The second Backspace removes the b, and d lands in column 79 beside the a.
  const InputRun run = run_input("abc{BS}{BS}d{Enter}", [] {
    TextConsole::locate(24, 78);
    return TextConsole::input_line("");
  });
  EXPECT_EQ(run.answer, "ad");
  EXPECT_EQ(trimmed(run.result.text_rows[22]), std::string(77, ' ') + "ad");  // row 24 scrolled up to 23
  EXPECT_EQ(trimmed(run.result.text_rows[23]), "");
}

TEST(InputLine, TheCursorShowsWhileTyping) {
  HeadlessOptions options;
  options.script = "a{dump}{Enter}";
  const HeadlessResult result = testing::run_expecting_end(
      [] {
        TextConsole::set_cursor_visible(false);
        TextConsole::input_line("? ");
      },
      Flavour::dos, options, testing::RETURNED);
  // An ASSERT, not an EXPECT, because the lines below index both dumps: the one the script asks
  // for and the one after it.
  ASSERT_EQ(result.dumps.size(), 2u);
  // The prompt and the typed a fill columns 1 to 3, so the cursor stands in column 4. It shows
  // although the program hid it, and the later dump finds it hidden again.
  EXPECT_NE(result.dumps[0].find("cursor 1 4 shown"), std::string::npos);
  EXPECT_NE(result.dumps[1].find("hidden"), std::string::npos);
}

TEST(InputField, OneItemOrRedoFromStart) {
  struct Case {
    const char* typed;
    const char* item;
  };
  // Blanks around an unquoted item are dropped, quotes keep a comma inside the item, a bare Enter
  // is a valid empty item, and a missing closing quote is accepted.
  const Case cases[] = {
      {"  Y  {Enter}", "Y"},
      {"\"q, r\"{Enter}", "q, r"},
      {"{Enter}", ""},
      {"\"open{Enter}", "open"},
  };
  for (const Case& test : cases) {
    const InputRun run =
        run_input(test.typed, [] { return TextConsole::input_field("QUIT: Are you sure (Y/N)", true); });
    EXPECT_EQ(run.answer, test.item) << test.typed;
    // The prompt has 24 characters and the added question mark and blank make 26; the typed text
    // after them is left out of the comparison.
    EXPECT_EQ(run.result.text_rows[0].substr(0, 26), "QUIT: Are you sure (Y/N)? ");
  }
}

TEST(InputField, AskedAgainAfterAMalformedAnswer) {
  // Two answers are refused: the first holds two items where one is asked for, the second has text
  // after its closing quote. Each costs two rows, so the accepted one stands in row 5 and the
  // cursor ends in row 6.
  const InputRun run = run_input("Y,N{Enter}\"a\" b{Enter}Y{Enter}", [] {
    TextConsole::locate(1, 1);
    return TextConsole::input_field("Sure", true);
  });
  EXPECT_EQ(run.answer, "Y");
  EXPECT_EQ(trimmed(run.result.text_rows[0]), "Sure? Y,N");
  EXPECT_EQ(trimmed(run.result.text_rows[1]), "Redo from start");
  EXPECT_EQ(trimmed(run.result.text_rows[2]), "Sure? \"a\" b");
  EXPECT_EQ(trimmed(run.result.text_rows[3]), "Redo from start");
  EXPECT_EQ(trimmed(run.result.text_rows[4]), "Sure? Y");
  EXPECT_EQ(run.row_after, 6);
}

TEST(InputField, WithoutTheQuestionMark) {
  const InputRun run = run_input("{Enter}", [] {
    TextConsole::locate(15, 31);
    return TextConsole::input_field("Hit Enter to continue ...", false);
  });
  EXPECT_EQ(trimmed(run.result.text_rows[14]), std::string(30, ' ') + "Hit Enter to continue ...");
}

}  // namespace
}  // namespace console
