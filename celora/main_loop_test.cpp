// The spine: the window rule, every route of the error handler, and whole runs from start-up with and
// without the settings file, the order in which a redraw evaluates cells, and the window following the
// cursor.
#include <gtest/gtest.h>

#include "celora/data_file.h"
#include "celora/screen.h"
#include "celora/test_support.h"

namespace celora {
namespace {

using testing::screen_attribute;
using testing::screen_row;
using testing::screen_text;

// Drives the main loop and its error handler on a headless console and judges them by screen
// dumps, the simulated clock and the program's global state. Some tests pass run a body that calls
// one function or raises an error inside run_step; others start the whole program with run_program
// and a script of keys. The loop in main_loop has no exit, so such a run normally stops when the
// script is used up, and that end adds one more dump after those the script asks for. Whole runs
// need CELORA45.INI written beforehand unless they test its absence, since a missing file makes
// start-up wait for a key.
class MainLoopTest : public testing::ConsoleTest {};

// A single byte, so that an expected string has one byte for each screen column that screen_text
// returns.
constexpr char BAR = '\xB3';

console::HeadlessOptions with_script(const std::string& script) {
  console::HeadlessOptions options;
  options.script = script;
  return options;
}

// Sets the folder that load_font puts in front of the font file's name. The script stays empty,
// and a caller that needs keys adds them afterwards.
console::HeadlessOptions with_font_folder(const std::filesystem::path& folder) {
  console::HeadlessOptions options;
  options.environment = {{"SYSTEMROOT", folder.string()}};
  return options;
}

// The cursor and window before one call of follow_cursor, then the window expected after it. The
// fields are plain int so the table needs no casts; the test narrows them to the 16-bit globals.
struct WindowCase {
  int cursor_column, cursor_row, window_left, window_top;
  int expected_left, expected_top;
};

TEST_F(MainLoopTest, TheWindowMovesOneStepTowardTheCursor) {
  // With the window at 0,0, column 7 and row 19 are the last that need no move; 8 and 20 each
  // cause one. A cursor at 20,30 still moves the window to 1,1 only, because a call shifts each
  // axis by at most one. With the window at 5,5 the far edges are 12 and 24.
  const std::vector<WindowCase> cases = {
      {0, 0, 0, 0, 0, 0},  {7, 19, 0, 0, 0, 0},  {8, 0, 0, 0, 1, 0},
      {0, 20, 0, 0, 0, 1}, {20, 30, 0, 0, 1, 1}, {0, 0, 5, 5, 4, 4},
      {4, 6, 5, 5, 4, 5},  {12, 24, 5, 5, 5, 5}, {13, 25, 5, 5, 6, 6},
  };
  run([&] {
    for (const WindowCase& window : cases) {
      cursor_column = static_cast<std::int16_t>(window.cursor_column);
      cursor_row = static_cast<std::int16_t>(window.cursor_row);
      window_left = static_cast<std::int16_t>(window.window_left);
      window_top = static_cast<std::int16_t>(window.window_top);
      follow_cursor();
      EXPECT_EQ(window_left, window.expected_left) << window.cursor_column << "," << window.cursor_row;
      EXPECT_EQ(window_top, window.expected_top) << window.cursor_column << "," << window.cursor_row;
    }
  });
}

TEST_F(MainLoopTest, AFailureWithoutARouteEndsTheProgramWithItsNumber) {
  for (const int number : {9, 62}) {
    bool went_on = false;
    const console::HeadlessResult result = run(
        [&] {
          console::TextConsole::set_colors(2, 0);
          run_step([&] { console::RunError::raise(number); });
          went_on = true;
        },
        {}, testing::FATAL_END);
    EXPECT_FALSE(went_on);
    // The window build's end waits for a key, where this script has none left.
    EXPECT_EQ(result.end, build::IS_DOS ? "program 0" : "script");
    const std::string line = "FATAL ERROR " + std::to_string(number) + " ";
    EXPECT_EQ(screen_text(result, 1, 1, static_cast<int>(line.size()) + 1), line + " ");
    EXPECT_EQ(screen_attribute(result, 1, 1), 0x07);
    EXPECT_EQ(screen_text(result, 2, 1, 80), std::string(80, ' '));
    // The window build waits for a key on the bottom row before it ends; the DOS build ends at once.
    EXPECT_EQ(screen_text(result, 25, 1, 25) == "Press any key to continue", !build::IS_DOS) << number;
  }
}

TEST_F(MainLoopTest, AnOverflowOutsideAFormulaSkipsTheStep) {
  run([] {
    // A value other than 0, so that the 0 found afterwards must have been written by the handler.
    formula_result = 3;
    EXPECT_FALSE(run_step([] { console::RunError::raise(6); }));
    EXPECT_TRUE(eval_error);
    EXPECT_EQ(formula_result, 0);
    // The failure costs only its own step: the next one runs and reports success.
    EXPECT_TRUE(run_step([] {}));
  });
}

TEST_F(MainLoopTest, FileNotFoundAtTheListingGoesOnAfterIt) {
  const console::HeadlessResult result = run([] {
    // The place decides between the two routes for error 53; at this one the handler prints and
    // returns without waiting for a key.
    console::set_place(LISTING_PLACE);
    // The message starts at column 3 and its line end moves the cursor to row 13, column 1, where
    // the listing would go on.
    console::TextConsole::locate(12, 3);
    EXPECT_FALSE(run_step([] { console::RunError::raise(53); }));
    EXPECT_EQ(console::TextConsole::cursor_row(), 13);
    EXPECT_EQ(console::TextConsole::cursor_column(), 1);
  });
  EXPECT_EQ(screen_text(result, 12, 3, 11), "NOT FOUND");
}

TEST_F(MainLoopTest, FileNotFoundElsewhereEndsTheLoadAfterAKey) {
  folder_.write_file("OPEN.TXT", "line\r\n");
  const console::HeadlessResult result = run(
      [] {
        console::TextFile(READ_FILE_NUMBER).open_input("OPEN.TXT");
        // Nonzero cursor and window values make the resets to 0 visible.
        cursor_column = 4;
        cursor_row = 5;
        window_left = 2;
        window_top = 3;
        load_name = "missing";
        // A place other than LISTING_PLACE sends error 53 to the route that waits for a key and
        // abandons the command.
        console::set_place(DATA_FILE_PLACE);
        bool abandoned = false;
        try {
          run_step([] { console::RunError::raise(53); });
        } catch (const AbandonCommand&) {
          abandoned = true;
        }
        EXPECT_TRUE(abandoned);
        EXPECT_EQ(console::current_place(), LOAD_END_PLACE);
        EXPECT_EQ(cursor_column, 0);
        EXPECT_EQ(cursor_row, 0);
        EXPECT_EQ(window_left, 0);
        EXPECT_EQ(window_top, 0);
        // The name comes from load_name with the extension added, although nothing was loaded.
        EXPECT_EQ(current_file_name, "missing.CLD");
        // The file being read was closed: its number opens again.
        console::TextFile(READ_FILE_NUMBER).open_input("OPEN.TXT");
        // The key that ended the wait was consumed.
        EXPECT_EQ(console::Keyboard::read_key(), "");
      },
      with_script("{dump}k"));
  // One dump from the script, taken while the handler waits for its key, and one from the end of
  // the run.
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_NE(result.dumps.front().find("\nFILE NOT FOUND"), std::string::npos);
}

TEST_F(MainLoopTest, StartUpWithoutSettingsShowsFileNotFoundThenTheGrid) {
  // The k answers the wait in the error route; start-up then leaves its remaining steps and enters
  // the main loop.
  const console::HeadlessResult result = run_program(with_script("{dump}k"));
  ASSERT_EQ(result.dumps.size(), 2u);
  // At the key wait, on the cleared screen.
  EXPECT_NE(result.dumps.front().find("\ntext\n" + std::string(80, ' ') + "\n" + std::string(80, ' ') +
                                      "\nFILE NOT FOUND" + std::string(66, ' ') + "\n"),
            std::string::npos);
  // No load has taken place, so load_name is empty and the title row shows the bare extension.
  EXPECT_EQ(screen_text(result, 1, 60, 71), ".CLD        ");
  EXPECT_EQ(screen_text(result, 3, 1, 14), std::string(" 00 ") + BAR + "         ");
  // The cursor cell is drawn with colours 14 on 3, and 3 * 16 + 14 is 0x3E.
  EXPECT_EQ(screen_attribute(result, 3, 6), 0x3E);
  EXPECT_EQ(screen_text(result, 23, 1, 21), "C00:R00 (blank) [ 0 ]");
  // The abandoned step skips choose_printer_codes as well, so the printer settings keep the values
  // of a fresh start.
  EXPECT_EQ(printer_device, "");
  EXPECT_EQ(printer_type, 0);
  EXPECT_EQ(printer_codes[3], "");
}

TEST_F(MainLoopTest, StartUpForgetsAFileStepThatAnEarlierRunLeftUnfinished) {
  // As when a run in the same process was stopped while it worked on a data file.
  const console::HeadlessResult result = run(
      [] {
        named_file_in_use = true;
        start_up();
      },
      with_script("{dump}k"), "script");
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_NE(result.dumps.front().find("\nFILE NOT FOUND"), std::string::npos);
  EXPECT_EQ(result.dumps.front().find("FILE ERROR"), std::string::npos);
  EXPECT_EQ(screen_text(result, 1, 60, 71), ".CLD        ");
}

TEST_F(MainLoopTest, StartUpWithSettingsGoesStraightToTheGrid) {
  folder_.write_file("CELORA45.INI", "LPT2:\r\n1\r\n");
  const console::HeadlessResult result = run_program();
  ASSERT_EQ(result.dumps.size(), 1u);
  EXPECT_EQ(result.end, "script");
  EXPECT_EQ(screen_text(result, 1, 1, static_cast<int>(build::TITLE_ROW_TEXT.size())), build::TITLE_ROW_TEXT);
  // Twelve blanks where the previous tests find ".CLD": a start-up that completes clears the file
  // name.
  EXPECT_EQ(screen_text(result, 1, 60, 71), std::string(12, ' '));
  EXPECT_EQ(screen_text(result, 3, 1, 5), std::string(" 00 ") + BAR);
  EXPECT_EQ(screen_text(result, 23, 1, 21), "C00:R00 (blank) [ 0 ]");
  EXPECT_NE(result.dumps.back().find("\ncursor 24 1 hidden\n"), std::string::npos);
  // The first line of the settings file gives the device, the second the printer type.
  EXPECT_EQ(printer_device, "LPT2:");
  EXPECT_EQ(printer_type, 1);
  // The literal is split because a hex escape takes every hex digit that follows, and E is one.
  EXPECT_EQ(printer_codes[0],
            "\x1B"
            "E");
}

TEST_F(MainLoopTest, AnUnreadableFontEndsTheWindowBuild) {
  if constexpr (build::HAS_WINDOW) {
    folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
    console::HeadlessOptions options = with_font_folder(folder_.path() / "nowhere");
    options.script = "k";
    const console::HeadlessResult result = run_program(options, "program 0");
    EXPECT_EQ(screen_text(result, 1, 1, 17), "FATAL ERROR 258  ");
    EXPECT_EQ(screen_text(result, 25, 1, 25), "Press any key to continue");
    // The key after the message ends the program.
    EXPECT_EQ(result.end, "program 0");
  }
}

TEST_F(MainLoopTest, TheWindowBuildFindsItsFontInTheSystemFolder) {
  if constexpr (build::HAS_WINDOW) {
    folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
    std::filesystem::create_directories(folder_.path() / "Fonts");
    // The content is not a real font; the headless run needs only a file it can read at this path.
    folder_.write_file("Fonts/cour.ttf", "font");
    const console::HeadlessResult result = run_program(with_font_folder(folder_.path()));
    EXPECT_EQ(result.end, "script");
    EXPECT_EQ(screen_text(result, 23, 1, 21), "C00:R00 (blank) [ 0 ]");
  }
}

TEST_F(MainLoopTest, AFormulaSeesCellsDrawnBeforeItAtOnceAndOthersAfterTheNextCommand) {
  folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
  // Formulas reading cell 0,1 in cells 0,0 (drawn before it) and 1,1 (drawn after it); then 0,1 gets 5.
  const console::HeadlessResult result = run_program(
      with_script("{F2}@#00,01+0{Enter}{Right}{Down}{F2}@#00,01+0{Enter}{Left}{F2}=5{Enter}{dump}{Up}"));
  ASSERT_EQ(result.dumps.size(), 2u);
  const testing::Dump first = testing::parse_dump(result.dumps.front());
  EXPECT_EQ(screen_text(first, 3, 6, 14), "     0.00");
  EXPECT_EQ(screen_text(first, 4, 6, 14), "     5.00");
  EXPECT_EQ(screen_text(first, 4, 15, 23), "     5.00");
  EXPECT_EQ(screen_text(result, 3, 6, 14), "     5.00");
}

TEST_F(MainLoopTest, TheWindowFollowsTheCursorOneStepPerRedraw) {
  folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
  std::string script;
  // Nine steps right and 21 down put the cursor two past the last visible column 7 and row 19.
  // Every key causes a redraw, so the one-step rule keeps up with it.
  for (int step = 0; step < 9; ++step) script += "{Right}";
  for (int step = 0; step < 21; ++step) script += "{Down}";
  const console::HeadlessResult result = run_program(with_script(script));
  // Cursor at 9,21: the window starts at 2,2.
  EXPECT_EQ(screen_row(result, 2).substr(0, 14), std::string("    ") + BAR + "   02   " + BAR);
  EXPECT_EQ(screen_text(result, 3, 1, 5), std::string(" 02 ") + BAR);
  EXPECT_EQ(screen_text(result, 22, 1, 5), std::string(" 21 ") + BAR);
  // Column 9 is the eighth visible one: 6 + 9 * (9 - 2) = 69.
  EXPECT_EQ(screen_attribute(result, 22, 69), 0x3E);
  EXPECT_EQ(screen_text(result, 23, 1, 7), "C09:R21");
}

TEST_F(MainLoopTest, AHeldKeyRepeatsItsCommandOncePerCycle) {
  folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
  // The command runs at 0.0, 0.1 and so on up to 0.5 seconds. Releasing at 0.55 falls between two
  // cycles, so the count does not hang on a tie.
  const console::HeadlessResult result = run_program(with_script("{hold 0.55 Right}"));
  // Each cycle pauses 0.1 second: the press and five repetitions before the release.
  EXPECT_EQ(screen_text(result, 23, 1, 7), "C06:R00");
}

TEST_F(MainLoopTest, AKeyWithoutACommandCausesNoPause) {
  folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
  // At cell 0,0 neither Left nor Up can move, so dispatch_key reports no command and the clock
  // stays at its starting time.
  const console::HeadlessResult at_edge = run_program(with_script("{Left}{Up}{Left}"));
  ASSERT_FALSE(at_edge.dumps.empty());
  EXPECT_NE(at_edge.dumps.back().find("\nclock 2000-01-01 12:00:00.000\n"), std::string::npos);
  // Each of these keys does move the cursor, which costs three pauses of 0.1 second.
  const console::HeadlessResult moved = run_program(with_script("{Right}{Down}{Left}"));
  EXPECT_NE(moved.dumps.back().find("\nclock 2000-01-01 12:00:00.300\n"), std::string::npos);
}

TEST_F(MainLoopTest, ThePauseJustBeforeMidnightLastsATenthOfASecond) {
  folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
  console::HeadlessOptions options = with_script("{Right}");
  options.clock = "2000-01-01 23:59:59";
  // After the first Right the cursor is at column 1, so each Left and Right has room to move and
  // each one pauses.
  for (int command = 0; command < 12; ++command) options.script += "{Left}{Right}";
  const console::HeadlessResult result = run_program(options);
  // 25 commands: 2.5 seconds, across midnight.
  ASSERT_FALSE(result.dumps.empty());
  // The tenth pause ends exactly at midnight and the other fifteen fall on the next day.
  EXPECT_NE(result.dumps.back().find("\nclock 2000-01-02 00:00:01.500\n"), std::string::npos);
}

}  // namespace
}  // namespace celora
