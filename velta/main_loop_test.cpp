// The spine end to end: the title screen, the READY screen, the keys of the main loop, cursor moves
// with their one-row scrolls, PgDn, PgUp, Home, keyboard macros with their brace words and their error,
// the error handler's message and its return to A1, and the limits that stop the cursor and macros.
#include "velta/main_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "velta/test_support.h"

namespace velta {
namespace {

using console::testing::parse_dump;
using testing::attributes_are;
using testing::BRIGHT;
using testing::HIGHLIGHT;
using testing::NORMAL;
using testing::put_value;
using testing::run_main_loop;
using testing::run_velta;
using testing::screen_row;
using testing::screen_text;

const std::string BLANK_ROW(80, ' ');

std::string padded(const std::string& text, std::size_t length = 80) {
  std::string row = text;
  row.resize(length, ' ');
  return row;
}

void name_cell(int slot, const std::string& name, std::int16_t column, std::int16_t row) {
  testing::add_name(slot, name, column, row);
}

// A macro \<letter> in cell Z1 (and further down column Z for more macros).
void define_macro(int slot, char letter, const std::string& cell_text) {
  const auto row = static_cast<std::int16_t>(slot);
  put_value(26, row, cell_text);
  name_cell(slot, std::string("\\") + letter, 26, row);
}

// Labels r1, r2, ... in column A.
void fill_column_a(int rows) {
  for (int row = 1; row <= rows; ++row)
    put_value(1, static_cast<std::int16_t>(row), "\"r" + std::to_string(row));
}

TEST(StartUp, TitleScreenThenTheEmptyWorksheet) {
  const console::HeadlessResult result = run_velta("{dump}typed and dropped{Enter}");
  ASSERT_EQ(result.dumps.size(), 2u);
  const console::testing::Dump title = parse_dump(result.dumps[0]);
  EXPECT_EQ(screen_row(title, 11), padded(std::string(35, ' ') + "VELTA 1.0"));
  EXPECT_TRUE(attributes_are(title, 11, 36, 44, BRIGHT));
  EXPECT_EQ(screen_row(title, 13),
            padded(std::string(10, ' ') + "Adapted from a Korvex example program for Velox Forma 4.5"));
  EXPECT_TRUE(attributes_are(title, 13, 11, 67, NORMAL));
  // The prompt has no question mark; the cursor waits right after it.
  EXPECT_EQ(screen_row(title, 15), padded(std::string(30, ' ') + "Hit Enter to continue ..."));
  EXPECT_EQ(title.cursor_row, 15);
  EXPECT_EQ(title.cursor_column, 56);
  for (const int row : {1, 2, 3, 4, 10, 12, 14, 16, 25}) EXPECT_EQ(screen_row(title, row), BLANK_ROW) << row;

  // READY at row 1, column 74 in black on cyan; the grid from A1 with the cursor on A1.
  EXPECT_EQ(screen_row(result, 1), padded(std::string(73, ' ') + "READY"));
  EXPECT_TRUE(attributes_are(result, 1, 74, 78, HIGHLIGHT));
  EXPECT_TRUE(attributes_are(result, 1, 1, 73, NORMAL));
  EXPECT_EQ(screen_row(result, 2), padded("A 1:"));
  EXPECT_EQ(screen_text(result, 3, 1, 22), "           A         B");
  EXPECT_EQ(screen_text(result, 4, 1, 6), " 1    ");
  EXPECT_EQ(screen_text(result, 25, 1, 6), " 22   ");
  EXPECT_TRUE(attributes_are(result, 4, 7, 16, HIGHLIGHT));
  EXPECT_TRUE(attributes_are(result, 4, 17, 78, NORMAL));
  EXPECT_EQ(parse_dump(result.dumps.back()).beeps, 0);
}

TEST(MainLoop, KeysThatAreNoCommandStartALabel) {
  const struct {
    const char* script;
    std::string field;
  } cases[] = {{"{Esc}", "\"\x1B"}, {"{Space}", "\" "}, {"{End}", "\"\xB3"},
               {"{F10}", "\"\xA8"}, {"x", "\"x"},       {"\"", "\""}};
  for (const auto& each : cases) {
    const console::HeadlessResult result = run_velta(std::string("{Enter}") + each.script);
    EXPECT_EQ(screen_text(result, 2, 1, 20), "Enter Label Above : ") << each.script;
    EXPECT_EQ(screen_text(result, 1, 1, static_cast<int>(each.field.size())), each.field) << each.script;
  }
}

TEST(MainLoop, DigitsPointAndMinusStartAValue) {
  for (const char* key : {"5", ".", "-", "+"}) {
    const console::HeadlessResult result = run_velta(std::string("{Enter}") + key);
    EXPECT_EQ(screen_text(result, 2, 1, 20), "Enter Value Above : ") << key;
    EXPECT_EQ(screen_text(result, 1, 1, 2), std::string(key) + " ") << key;
  }
}

TEST(MainLoop, ControlKeyWithoutItsMacroDoesNothing) {
  const console::HeadlessResult idle = run_velta("{Enter}");
  for (const char* key : {"{Ctrl+A}", "{Enter}", "{Tab}", "{BS}", "{Ctrl+Z}"}) {
    const console::HeadlessResult result = run_velta(std::string("{Enter}") + key);
    EXPECT_EQ(result.text_rows, idle.text_rows) << key;
    EXPECT_EQ(result.attribute_rows, idle.attribute_rows) << key;
  }
}

TEST(Macros, EmptyMacroTextOrEmptyCellStartsNothing) {
  const console::HeadlessResult idle = run_velta("{Enter}");
  const auto prepare_empty_text = [] { define_macro(1, 'A', "\""); };
  const auto prepare_empty_cell = [] { name_cell(1, "\\A", 3, 3); };
  for (const auto& prepare :
       {std::function<void()>(prepare_empty_text), std::function<void()>(prepare_empty_cell)}) {
    const console::HeadlessResult result = run_main_loop(prepare, "{Ctrl+A}");
    EXPECT_EQ(screen_row(result, 1), screen_row(idle, 1));
    EXPECT_EQ(screen_row(result, 2), screen_row(idle, 2));
  }
}

TEST(SmallRoutines, NameSlotsAndTopLines) {
  const console::HeadlessResult result = testing::run_on_worksheet([] {
    name_cell(1, "B", 1, 1);
    name_cell(2, "A", 1, 1);
    name_cell(4, "LATE", 1, 1);  // after the first empty name, still a slot
    EXPECT_EQ(find_name_slot("A"), 2);
    EXPECT_EQ(find_name_slot("LATE"), 4);
    EXPECT_EQ(find_name_slot("a"), MAX_NAMES + 1);
    EXPECT_EQ(find_name_slot(""), 3);
    console::TextConsole::locate(1, 1);
    console::TextConsole::print(std::string(80, 'x') + std::string(80, 'y'));
    console::TextConsole::locate(3, 1);
    console::TextConsole::print("z");
    clear_prompt_line();
  });
  // Row 1 blank, row 2 as it was; the column bar untouched.
  EXPECT_EQ(screen_row(result, 1), BLANK_ROW);
  EXPECT_EQ(screen_row(result, 2), std::string(80, 'y'));
  EXPECT_EQ(screen_text(result, 3, 1, 1), "z");
  const console::HeadlessResult both = testing::run_on_worksheet([] {
    console::TextConsole::locate(2, 1);
    console::TextConsole::print("status");
    clear_top_lines();
  });
  EXPECT_EQ(screen_row(both, 1), BLANK_ROW);
  EXPECT_EQ(screen_row(both, 2), BLANK_ROW);
  EXPECT_EQ(screen_text(both, 3, 12, 12), "A");
  const console::HeadlessResult help = testing::run_on_worksheet([] {
    start_help_page();
    EXPECT_EQ(help_row, 2);
  });
  EXPECT_EQ(screen_row(help, 1), padded(std::string(73, ' ') + "HELP"));
  EXPECT_TRUE(attributes_are(help, 1, 74, 77, HIGHLIGHT));
  EXPECT_EQ(screen_row(help, 3), BLANK_ROW);
}

TEST(Macros, ControlKeysRunTheirNamedCells) {
  // Enter runs \M, Tab \I, Backspace \H, Ctrl+A \A: each types 7 and Enter into A1.
  const struct {
    const char* key;
    char letter;
  } cases[] = {{"{Enter}", 'M'}, {"{Tab}", 'I'}, {"{BS}", 'H'}, {"{Ctrl+A}", 'A'}, {"{Ctrl+Z}", 'Z'}};
  for (const auto& each : cases) {
    const console::HeadlessResult result =
        run_main_loop([&] { define_macro(1, each.letter, "\"7{CR}"); }, each.key);
    EXPECT_EQ(screen_text(result, 4, 7, 16), "    7.000 ") << each.key;
    EXPECT_EQ(screen_text(result, 2, 1, 10), "A 1:   7  ") << each.key;
  }
}

TEST(Macros, WordsBecomeKeysForTheEditor) {
  // Value entry starts with 1; the editor gets 2, Right (at the end: nothing), 3, 4 and Enter.
  const console::HeadlessResult result =
      run_main_loop([] { define_macro(1, 'A', "\"12{RIGHT}34{CR}"); }, "{Ctrl+A}");
  EXPECT_EQ(screen_text(result, 2, 1, 12), "A 1:   1234 ");
  EXPECT_EQ(screen_text(result, 4, 7, 16), " 1234.000 ");
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
}

TEST(Macros, EveryBraceWordGivesItsKey) {
  // Each word moves the cursor or acts; the macro ends in C14 by way of every word.
  const console::HeadlessResult result = run_main_loop(
      [] {
        define_macro(
            1, 'A',
            "\"{RIGHT}{RIGHT}{DOWN}{DOWN}{LEFT}{UP}{PGDN}{PGUP}{PGDN}{HOME}{PGDN}{RIGHT}{RIGHT}{DOWN}");
      },
      "{Ctrl+A}");
  EXPECT_EQ(screen_text(result, 2, 1, 6), "C 14: ");
  const console::HeadlessResult jump =
      run_main_loop([] { define_macro(1, 'A', "\"{GOTO}C10{CR}"); }, "{Ctrl+A}");
  EXPECT_EQ(screen_text(jump, 2, 1, 6), "C 10: ");
  EXPECT_EQ(screen_text(jump, 3, 1, 12), "           C");
  const console::HeadlessResult recalculated = run_main_loop(
      [] {
        put_value(1, 1, "2");
        testing::put_formula(2, 1, "A1*3");
        put_value(2, 1, "0");
        define_macro(1, 'A', "\"{RECALC}");
      },
      "{Ctrl+A}");
  EXPECT_EQ(screen_text(recalculated, 4, 17, 26), "    6.000 ");
}

TEST(Macros, UnknownWordGivesTheKeyBeforeAgain) {
  // "goto" in small letters is no key word: the 5 before it is given again.
  const console::HeadlessResult result =
      run_main_loop([] { define_macro(1, 'A', "\"5{goto}{}{CR}"); }, "{Ctrl+A}");
  EXPECT_EQ(screen_text(result, 2, 1, 12), "A 1:   555  ");
}

TEST(Macros, NumberCellRunsItsTextAfterTheFirstDigit) {
  const console::HeadlessResult result = run_main_loop([] { define_macro(1, 'B', "57"); }, "{Ctrl+B}{Enter}");
  EXPECT_EQ(screen_text(result, 2, 1, 10), "A 1:   7  ");
}

TEST(Macros, UnclosedBraceIsTheMacroError) {
  // Value entry with 1, the editor gets 2, then the error; the editor gets the 2 once more and then
  // the keyboard's keys.
  const console::HeadlessResult result =
      run_main_loop([] { define_macro(1, 'A', "\"12{RIGHT"); }, "{Ctrl+A}{dump}x9{Enter}");
  ASSERT_EQ(result.dumps.size(), 2u);
  const console::testing::Dump error = parse_dump(result.dumps[0]);
  EXPECT_EQ(screen_row(error, 1), padded("MACRO ERROR! PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(screen_row(error, 2), BLANK_ROW);
  EXPECT_EQ(screen_text(result, 2, 1, 12), "A 1:   1229 ");
}

TEST(Macros, MacroOutlivesARunErrorAndANewOneReplacesIt) {
  // The formula fails (division by zero); the handler waits for a key and goes home; the macro goes
  // on with 5 and Enter into A1.
  const console::HeadlessResult result =
      run_main_loop([] { define_macro(1, 'A', "\"{RIGHT}=1/0{CR}5{CR}"); }, "{Ctrl+A}{dump}x");
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(screen_text(parse_dump(result.dumps[0]), 1, 1, 52),
            "ERROR 11 IN LINE 4770   PRESS ANY KEY TO CONTINUE   ");
  EXPECT_EQ(screen_text(result, 2, 1, 10), "A 1:   5  ");
  // A macro that starts another: the second replaces the first.
  const console::HeadlessResult chained = run_main_loop(
      [] {
        define_macro(1, 'A',
                     "\"1{CR}\x02"
                     "2{CR}");
        define_macro(2, 'B', "\"{DOWN}3{CR}");
      },
      "{Ctrl+A}");
  EXPECT_EQ(screen_text(chained, 2, 1, 10), "A 2:   3  ");
  EXPECT_EQ(screen_text(chained, 4, 7, 16), "    1.000 ");
}

TEST(Macros, KeyPressedDuringPlaybackStopsAMacroThatRestartsItself) {
  // \M begins with the word CR: Enter starts it, it starts itself again without end. A key stops it
  // (the key is dropped); the next key is the main loop's again.
  const console::HeadlessResult result =
      run_main_loop([] { define_macro(1, 'M', "\"{CR}"); }, "{Enter}x{dump}y");
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(screen_text(parse_dump(result.dumps[0]), 1, 74, 78), "READY");
  EXPECT_EQ(screen_text(result, 2, 1, 20), "Enter Label Above : ");
  EXPECT_EQ(screen_text(result, 1, 1, 3), "\"y ");
}

TEST(Macros, KeyAnsweringTheMacroErrorStopsAMacroThatRestartsItself) {
  // \A begins with an unclosed brace: the macro error gives Ctrl+A again, which would start \A once
  // more after every key. The key that answers the error stops it: READY comes back.
  const console::HeadlessResult result =
      run_main_loop([] { define_macro(1, 'A', "\"{RIGHT"); }, "{Ctrl+A}{dump}x{dump}y");
  ASSERT_EQ(result.dumps.size(), 3u);
  EXPECT_EQ(screen_row(parse_dump(result.dumps[0]), 1), padded("MACRO ERROR! PRESS A KEY TO CONTINUE"));
  const console::testing::Dump after = parse_dump(result.dumps[1]);
  EXPECT_EQ(screen_row(after, 1), padded(std::string(73, ' ') + "READY"));
  EXPECT_EQ(screen_row(after, 2), padded("A 1:"));
  // The next key is the main loop's again.
  EXPECT_EQ(screen_text(result, 2, 1, 20), "Enter Label Above : ");
  EXPECT_EQ(screen_text(result, 1, 1, 3), "\"y ");
  // A macro error later in the macro still gives the key before again: Right once more.
  const console::HeadlessResult later =
      run_main_loop([] { define_macro(1, 'A', "\"{RIGHT}{UP"); }, "{Ctrl+A}x");
  EXPECT_EQ(screen_text(later, 2, 1, 4), "C 1:");
}

TEST(Moves, EdgesBeepAndKeepTheCursorHighlighted) {
  for (const char* key : {"{Up}", "{Left}"}) {
    const console::HeadlessResult result = run_velta(std::string("{Enter}") + key);
    EXPECT_EQ(parse_dump(result.dumps.back()).beeps, 1) << key;
    EXPECT_TRUE(attributes_are(result, 4, 7, 16, HIGHLIGHT)) << key;
    EXPECT_EQ(screen_row(result, 2), padded("A 1:")) << key;
  }
}

TEST(Moves, CursorStepsRedrawOnlyTheTwoCells) {
  const console::HeadlessResult result = run_main_loop([] { put_value(2, 2, "\"here"); }, "{Right}{Down}");
  EXPECT_TRUE(attributes_are(result, 4, 7, 16, NORMAL));
  EXPECT_TRUE(attributes_are(result, 5, 17, 26, HIGHLIGHT));
  EXPECT_EQ(screen_text(result, 5, 17, 26), "here      ");
  EXPECT_EQ(screen_text(result, 2, 1, 14), "B 2:   \"here  ");
}

TEST(Moves, DownPastTheLastRowScrollsOneRowUp) {
  const console::HeadlessResult result = run_main_loop(
      [] {
        fill_column_a(30);
        cursor_row = 22;
        console::TextConsole::write_cell(10, 80, {'Z', 0x1E});  // no redraw writes column 80
      },
      "{Down}");
  EXPECT_EQ(screen_text(result, 4, 1, 16), " 2    r2        ");
  EXPECT_EQ(screen_text(result, 24, 1, 16), " 22   r22       ");
  EXPECT_EQ(screen_text(result, 25, 1, 16), " 23   r23       ");
  EXPECT_TRUE(attributes_are(result, 25, 1, 6, HIGHLIGHT));
  EXPECT_TRUE(attributes_are(result, 25, 7, 16, HIGHLIGHT));  // the cursor cell
  EXPECT_TRUE(attributes_are(result, 24, 7, 16, NORMAL));
  EXPECT_EQ(screen_text(result, 9, 80, 80), "Z");  // copied, not redrawn
  EXPECT_EQ(screen_text(result, 10, 80, 80), " ");
  EXPECT_EQ(screen_text(result, 2, 1, 11), "A 23:  \"r23");
}

TEST(Moves, UpAboveTheFirstRowScrollsOneRowDown) {
  const console::HeadlessResult result = run_main_loop(
      [] {
        fill_column_a(30);
        cursor_row = 5;
        window_top = 5;
        console::TextConsole::write_cell(10, 80, {'Z', 0x1E});
      },
      "{Up}");
  EXPECT_EQ(screen_text(result, 4, 1, 16), " 4    r4        ");
  EXPECT_TRUE(attributes_are(result, 4, 7, 16, HIGHLIGHT));
  EXPECT_EQ(screen_text(result, 5, 1, 16), " 5    r5        ");
  EXPECT_EQ(screen_text(result, 25, 1, 16), " 25   r25       ");
  EXPECT_EQ(screen_text(result, 11, 80, 80), "Z");
}

TEST(Moves, RightAndLeftPastTheWindowMoveItOneColumn) {
  const console::HeadlessResult right = run_main_loop([] { cursor_column = 7; }, "{Right}");
  EXPECT_EQ(screen_text(right, 3, 1, 12), "           B");
  EXPECT_EQ(screen_text(right, 2, 1, 4), "H 1:");
  EXPECT_TRUE(attributes_are(right, 4, 67, 76, HIGHLIGHT));
  const console::HeadlessResult left = run_main_loop(
      [] {
        window_left = 3;
        cursor_column = 3;
      },
      "{Left}");
  EXPECT_EQ(screen_text(left, 3, 1, 12), "           B");
  EXPECT_EQ(screen_text(left, 2, 1, 4), "B 1:");
  EXPECT_TRUE(attributes_are(left, 4, 7, 16, HIGHLIGHT));
}

TEST(Moves, PagesAndHome) {
  const struct {
    const char* name;
    std::int16_t row;
    std::int16_t top;
    const char* key;
    const char* address;
    const char* first_row;
  } cases[] = {
      {"PgDn", 1, 1, "{PgDn}", "C 13:", " 13 "},
      {"PgDn twice", 3, 1, "{PgDn}{PgDn}", "C 27:", " 25 "},
      {"PgUp from 12 at 12", 12, 12, "{PgUp}", "C 1:", " 1 "},
      {"PgUp from 5", 5, 1, "{PgUp}", "C 1:", " 1 "},
      {"PgUp from 30 at 20", 30, 20, "{PgUp}", "C 18:", " 8 "},
      {"PgUp from 20 at 5", 20, 5, "{PgUp}", "C 8:", " 1 "},
      {"Home", 30, 20, "{Home}", "A 1:", " 1 "},
  };
  for (const auto& each : cases) {
    const console::HeadlessResult result = run_main_loop(
        [&] {
          cursor_row = each.row;
          window_top = each.top;
          cursor_column = 3;
          window_left = 2;
        },
        each.key);
    const std::string address = each.address;
    EXPECT_EQ(screen_text(result, 2, 1, static_cast<int>(address.size())), address) << each.name;
    const std::string first_row = each.first_row;
    EXPECT_EQ(screen_text(result, 4, 1, static_cast<int>(first_row.size())), first_row) << each.name;
  }
  const console::HeadlessResult home = run_main_loop(
      [] {
        cursor_row = 30;
        window_top = 20;
        cursor_column = 3;
        window_left = 2;
      },
      "{Home}");
  EXPECT_EQ(screen_text(home, 3, 1, 12), "           A");
  EXPECT_TRUE(attributes_are(home, 4, 7, 16, HIGHLIGHT));
}

TEST(Moves, CursorAndWindowStopAtTheLastSixteenBitRow) {
  const console::HeadlessResult down = run_main_loop(
      [] {
        window_top = 32746;
        cursor_row = 32767;
      },
      "{Down}{PgDn}");
  EXPECT_EQ(parse_dump(down.dumps.back()).beeps, 2);
  EXPECT_EQ(screen_text(down, 2, 1, 8), "A 32767:");
  EXPECT_EQ(screen_text(down, 25, 1, 7), " 32767 ");
  const console::HeadlessResult page = run_main_loop(
      [] {
        window_top = 32734;
        cursor_row = 32734;
      },
      "{PgDn}{PgDn}");
  EXPECT_EQ(parse_dump(page.dumps.back()).beeps, 1);
  EXPECT_EQ(screen_text(page, 2, 1, 8), "A 32746:");
}

TEST(ErrorHandler, ReportsNumberAndLineThenGoesHome) {
  // Right from the last column of a window at column 1993 moves the window so that the bar would show a
  // column past the last one.
  const console::HeadlessResult result = run_main_loop(
      [] {
        window_left = 1993;
        cursor_column = 1999;
        put_value(1, 1, "\"home");
      },
      "{Right}{dump}{Space}");
  ASSERT_EQ(result.dumps.size(), 2u);
  const console::testing::Dump error = parse_dump(result.dumps[0]);
  // The message is written over row 1, which READY still holds at its end.
  EXPECT_EQ(screen_row(error, 1),
            padded(padded("ERROR 9 IN LINE 12690   PRESS ANY KEY TO CONTINUE", 73) + "READY"));
  EXPECT_TRUE(attributes_are(error, 1, 1, 73, NORMAL));
  // Rows 1 and 2 cleared, A1 at the top left with the cursor on it, READY again.
  EXPECT_EQ(screen_row(result, 1), padded(std::string(73, ' ') + "READY"));
  EXPECT_EQ(screen_row(result, 2), padded("A 1:   \"home"));
  EXPECT_EQ(screen_text(result, 3, 1, 12), "           A");
  EXPECT_EQ(screen_text(result, 4, 1, 16), " 1    home      ");
  EXPECT_TRUE(attributes_are(result, 4, 7, 16, HIGHLIGHT));
}

TEST(ErrorHandler, KeyWithoutACharacterIsAnIllegalFunctionCall) {
  const console::HeadlessResult result = run_velta("{Enter}{ext 156}{dump}x");
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(screen_text(parse_dump(result.dumps[0]), 1, 1, 52),
            "ERROR 5 IN LINE 13690   PRESS ANY KEY TO CONTINUE   ");
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
  // The highest scan code that still has a character starts a label with it.
  const console::HeadlessResult highest = run_velta("{Enter}{ext 155}");
  EXPECT_EQ(screen_text(highest, 1, 1, 2), "\"\xFF");
}

TEST(ErrorHandler, ItsRedrawSurvivesCellsThatCannotBeDrawn) {
  // The cursor's home cell holds a number beyond a single's range, a Dollar cell at width 0 and a text
  // that cannot be read back stand in the window that the handler's return to A1 draws: the program
  // goes on.
  const console::HeadlessResult result = run_main_loop(
      [] {
        put_value(1, 1, "1E39");
        column_widths[2] = 0;
        put_value(2, 1, "5");
        value_table[2].format_code = format::DOLLAR;
        put_value(3, 1, "1E400");
      },
      "{ext 156}x");
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
  EXPECT_EQ(screen_text(result, 3, 1, 22), "           A    B    C");
  EXPECT_EQ(screen_text(result, 2, 1, 11), "A 1:   1E39");
  EXPECT_EQ(screen_text(result, 4, 7, 7), "%");  // too wide for its picture, drawn whole
}

}  // namespace
}  // namespace velta
