// The row-1 editor: a table of starting texts, keys and the texts left at Enter with the beeps they
// cost; the screen it leaves; the keys from a running macro; and its two run-time failures.
#include "velta/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velta/test_support.h"

namespace velta {
namespace {

using testing::run_error_of;
using testing::run_on_worksheet;
using testing::screen_text;

console::testing::Dump last_dump(const console::HeadlessResult& result) {
  return console::testing::parse_dump(result.dumps.back());
}

struct EditCase {
  std::string initial;
  std::string keys;
  std::string edited;
  int beeps;
};

TEST(LineEditor, KeysEditTheTextAtTheCursor) {
  const std::vector<EditCase> cases = {
      {"", "abc{Enter}", "abc", 0},
      {"AB", "{Left}{Left}{Left}X{Enter}", "XAB", 0},  // Left stops at the first place
      {"AB", "{Right}{Right}C{Enter}", "ABC", 0},      // Right stops after the last character
      {"AB", "{Del}{Enter}", "AB", 0},                 // Del at the end does nothing
      {"AB", "{Left}{Del}{Enter}", "A", 0},
      {"ABC", "{Left}{Left}{Del}{Enter}", "AC", 0},
      {"AB", "{Left}{Left}{BS}{Enter}", "AB", 0},  // Backspace at the first place does nothing
      {"ABC", "{Left}{BS}{Enter}", "AC", 0},
      {"ABC", "{BS}{BS}{BS}{BS}{Enter}", "", 0},
      {"", "{Esc}{Tab}{Up}{Down}{Home}{End}{PgUp}{PgDn}{Ins}{F1}{Ctrl+A}{Enter}", "", 11},
      {"", "{Alt+A}{Enter}", std::string(1, static_cast<char>(130)), 0},  // 100 + its scan code 30
      {"", "{Shift+Tab}{Enter}", "s", 0},                                 // 100 + 15: code 115
      {"", "{Ctrl+Left}{F10}{Enter}", "", 2},                             // codes 215 and 168 beep
      {"", "~ {Enter}", "~ ", 0},
      {"X", "{Left}\"{Enter}", "\"X", 0},
  };
  for (const EditCase& c : cases) {
    console::HeadlessOptions options;
    options.script = c.keys;
    std::string edited;
    const console::HeadlessResult result = run_on_worksheet(
        [&] {
          edit_text = c.initial;
          edit_field();
          edited = edit_text;
        },
        options);
    EXPECT_EQ(edited, c.edited) << c.keys;
    EXPECT_EQ(last_dump(result).beeps, c.beeps) << c.keys;
  }
}

TEST(LineEditor, ShowsTheTextOnRowOneOverWhatStoodThere) {
  console::HeadlessOptions options;
  options.script = "ABCDE{Left}{Left}{dump}{BS}{BS}{dump}{Enter}";
  const console::HeadlessResult result = run_on_worksheet(
      [] {
        print_at(0, 0);
        console::TextConsole::print(std::string(73, '.') + "READY");
        edit_text = "";
        edit_field();
      },
      options);
  ASSERT_EQ(result.dumps.size(), 3U);
  const console::testing::Dump typed = console::testing::parse_dump(result.dumps[0]);
  EXPECT_EQ(screen_text(typed, 1, 1, 8), "ABCDE ..");
  EXPECT_EQ(typed.cursor_row, 1);
  EXPECT_EQ(typed.cursor_column, 4);
  EXPECT_TRUE(typed.cursor_shown);
  // The blank after the text wipes the last character of a shorter text; the rest of the row stays.
  const console::testing::Dump shortened = console::testing::parse_dump(result.dumps[1]);
  EXPECT_EQ(screen_text(shortened, 1, 1, 8), "ADE   ..");
  EXPECT_EQ(screen_text(shortened, 1, 74, 78), "READY");
  EXPECT_EQ(shortened.cursor_column, 2);
  EXPECT_EQ(edit_text, "ADE");
}

TEST(LineEditor, TheEightiethCharacterFailsAtTheCursorPlace) {
  for (const bool eightieth : {false, true}) {
    console::HeadlessOptions options;
    options.script = eightieth ? "YZ" : "Y{Enter}";
    run_on_worksheet(
        [&] {
          edit_text = std::string(78, 'X');
          const console::RunError error = run_error_of([] { edit_field(); });
          if (eightieth) {
            EXPECT_EQ(error.number, console::run_error::ILLEGAL_FUNCTION_CALL);
            EXPECT_EQ(error.place, 31010);
            EXPECT_EQ(edit_text.size(), 80U);
          } else {
            EXPECT_EQ(error.number, 0) << "the 79th character fits";
            EXPECT_EQ(edit_text.size(), 79U);
          }
        },
        options);
  }
}

TEST(LineEditor, AnExtendedKeyBeyondTheCharacterCodesFails) {
  console::HeadlessOptions options;
  options.script = "{ext 156}";
  run_on_worksheet(
      [] {
        edit_text = "";
        const console::RunError error = run_error_of([] { edit_field(); });
        EXPECT_EQ(error.number, console::run_error::ILLEGAL_FUNCTION_CALL);
        EXPECT_EQ(error.place, 31330);
      },
      options);
}

TEST(LineEditor, TakesTheKeysOfARunningMacroUnchanged) {
  // The macro gives 2, Left, 1 and Enter; the keyboard gives nothing.
  run_on_worksheet([] {
    macro_text = "2{LEFT}1{CR}";
    macro_position = 1;
    macro_running = true;
    edit_text = "";
    edit_field();
    EXPECT_EQ(edit_text, "12");
    EXPECT_FALSE(macro_running);
  });
}

}  // namespace
}  // namespace velta
