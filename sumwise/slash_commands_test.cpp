// The Special Command prompt and the simple commands end to end: the whole program runs on the headless
// console, a key script types the commands, and the screen rows, the beeps, the way the run ended and the
// matrix left behind are compared with what each command does.
#include "sumwise/slash_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testing/testing.h"
#include "sumwise/command_test_support.h"
#include "sumwise/state.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using console::testing::parse_dump;
using console::testing::screen_attribute;
using console::testing::screen_text;
using testing::cell_attribute;
using testing::cell_field;
using testing::COMPUTED_BAR;
using testing::equation_at;
using testing::go_to;
using testing::label_at;
using testing::NORMAL;
using testing::row_text;
using testing::START;
using testing::value_at;

// Compared with the whole of screen row 1, so any change to the prompt's text shows up here. The
// list leaves out U although the dispatch takes it, which the /u case further down pins.
constexpr const char* COMMAND_PROMPT = "Special Command (A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,V,W,X,Y,Z)?";

// Adds nothing of its own to the fixture; temporary_ and folder_, used below to look at the files
// a run leaves, are inherited from it.
class SpecialCommands : public testing::SumwiseTest {};

// --- The prompt and its letters ----------------------------------------------------------------------

TEST_F(SpecialCommands, ThePromptOnRowOne) {
  // Each {dump} in a script records the screen at that moment, and the end of the run adds one
  // more record. One {dump} therefore gives two entries, with dumps[0] holding the prompt while it
  // waits for its key.
  const auto result = run_program(START + "/{dump}1");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), COMMAND_PROMPT);
}

TEST_F(SpecialCommands, LettersInEitherCaseAndTheUnlistedU) {
  struct Case {
    std::string keys;
    std::string row_one;  // the command's first prompt
  };
  for (const Case& c :
       {Case{"/t", "Enter source range starting cell:"}, Case{"/T", "Enter source range starting cell:"},
        Case{"/u", "Are you sure (Y/N) ?"}, Case{"/j", "Enter (C)olumn, (R)ow, or (space):"},
        Case{"/w", "Enter (C)olumn, (R)ow, (B)oth or (space):"}, Case{"/f", "(G)lobal or (L)ocal?"},
        Case{"/q", "Are you sure (Y/N) ?"}, Case{"/n", "Clear contents (Y/N) ?"},
        Case{"/d", "Delete a (R)ow, (C)olumn, or none (RETURN):"},
        Case{"/i", "Insert a (R)ow, (C)olumn, or none (RETURN):"}, Case{"/r", "Enter source cell:"},
        Case{"/z", "Repeating chars:"}, Case{"/m", "Finish equation:"},
        Case{"/k", "Function key number (2..9) ?"}, Case{"/o", "[ 99] Enter maximum row:"},
        Case{"/e", "Enter equation:"}, Case{"/g", "Goto:"}}) {
    // The dump is taken with the command's first question still open, so a case proves which
    // command a letter reaches without carrying it out.
    const auto result = run_program(START + c.keys + "{dump}");
    ASSERT_EQ(result.dumps.size(), 2U) << c.keys;
    EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), c.row_one) << c.keys;
  }
}

TEST_F(SpecialCommands, FileHelpAndPrintCommandsRunFromTheirLetters) {
  struct Case {
    std::string keys;
    std::string row_one;
  };
  // The top border of the help box in code page 437: a corner, 28 lines, the 22-character title,
  // 27 lines and a corner, 79 characters in all.
  const std::string help_top =
      "\xDA" + std::string(28, '\xC4') + " * Special Commands * " + std::string(27, '\xC4') + "\xBF";
  for (const Case& c :
       {Case{"/h", help_top}, Case{"/p", "Print (F)ormulae, or (S)heet:"}, Case{"/y", "Pathname :"},
        Case{"/v", "MATRIX.CSV created. Press a key to continue..."},
        Case{"/l", "[MATRIX.SWD] Enter filespec for spreadsheet data file:"}, Case{"/x", "A01=(blank)"}}) {
    const auto result = run_program(START + c.keys + "{dump}");
    ASSERT_EQ(result.dumps.size(), 2U) << c.keys;
    EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), c.row_one) << c.keys;
  }
  // SAVE is checked by the file it leaves instead of by its prompt. The bare Enter accepts the
  // offered name, which is the starting value of current_file_name.
  run_program(START + value_at("A1", "1") + "/s{Enter}");
  EXPECT_TRUE(temporary_.has_file("MATRIX.SWD"));
}

TEST_F(SpecialCommands, ComputeRunsFromItsLetter) {
  // B1 is first worked out with A1 = 2, which gives 6. A1 becomes 5 afterwards, so the expected 15
  // shows that /c evaluated the stored equation again. The matrix is indexed row first, so [1][2]
  // is B1.
  run_program(START + value_at("A1", "2") + equation_at("B1", "a1*3") + value_at("A1", "5") + "/c");
  EXPECT_EQ(cell_value[1][2], 15);
}

TEST_F(SpecialCommands, KeysThatAreNoLettersDoNothing) {
  // Up and F5 arrive as a zero byte followed by a code. The zero byte is no letter and ends the
  // prompt, and the checks below also show that the code left behind does not move the cursor.
  for (const std::string keys : {"/1", "/{Up}", "/{F5}", "/ ", "/@"}) {
    std::string script = START + value_at("B2", "7");
    script += keys;
    script += "{dump}";
    const auto result = run_program(script);
    ASSERT_EQ(result.dumps.size(), 2U) << keys;
    // Back in the main loop: the cell line of the current cell, the cursor where it was.
    const auto at_wait = parse_dump(result.dumps[0]);
    EXPECT_EQ(row_text(at_wait, 1), "B02= 7") << keys;
    // Window row 1 is drawn on screen row 3 and column k starts at screen column 9 * k - 5, so B2
    // is found at row 4, column 13.
    EXPECT_EQ(screen_attribute(at_wait, 4, 13), testing::CURSOR_BAR) << keys;
    EXPECT_EQ(testing::beeps_in(result.dumps[0]), 1) << keys;  // start-up's size message only
  }
}

// --- TOTAL and AVERAGE -------------------------------------------------------------------------------

std::string four_values() {
  // The four values differ, so a wrong or missing cell changes the result: the block adds up to 10
  // and its average is 2.5. The last entry leaves the cursor on B2, which is why the tests go to
  // another cell before they type a command.
  return value_at("A1", "1") + value_at("B1", "2") + value_at("A2", "3") + value_at("B2", "4");
}

TEST_F(SpecialCommands, TotalWritesTheSumEquationRowsOuter) {
  // In the script the command letter is followed at once by the first range answer, so /TA1 is the
  // letter T and then the cell A1. The same reading holds for /AA1, /BB1 and /FL1A1 below.
  const auto result = run_program(START + four_values() + go_to("C1") + "/TA1{Enter}B2{Enter}");
  // The columns run inside each row, so B01 comes before A02. Cell names are written with
  // two-digit rows whatever the user typed.
  EXPECT_EQ(cell_text[1][3], "A01+B01+A02+B02");
  EXPECT_EQ(format_code[1][3], "G");
  EXPECT_EQ(cell_value[1][3], 10);
  EXPECT_EQ(row_text(result, 1), "C01= 10   A01+B01+A02+B02");
  EXPECT_EQ(cell_field(result, 1, 3), "   10.00");
  // The summed cells carry the highlight bar.
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= 2; ++column) EXPECT_EQ(cell_attribute(result, row, column), COMPUTED_BAR);
  }
}

TEST_F(SpecialCommands, TotalOfALabelCellKeepsNoLabelText) {
  // C1 starts as a label with code "!". TOTAL has to replace the code as well as the text, or the
  // equation would be shown as a label; the new value is 1 + 3 = 4.
  run_program(START + four_values() + label_at("C1", "Sum") + "/TA1{Enter}A2{Enter}");
  EXPECT_EQ(format_code[1][3], "G");
  EXPECT_EQ(cell_text[1][3], "A01+A02");
  EXPECT_EQ(cell_value[1][3], 4);
}

TEST_F(SpecialCommands, TotalKeepsANumberCellsFormat) {
  // The FORMAT command first turns the blank C1 into a number cell with code "I". TOTAL gives "G"
  // to a blank or label cell, but here the code already chosen has to survive.
  run_program(START + value_at("A1", "1") + go_to("C1") + "/FLIC1{Enter}{Enter}" + "/TA1{Enter}A1{Enter}");
  EXPECT_EQ(format_code[1][3], "I");
  EXPECT_EQ(cell_text[1][3], "A01");
}

TEST_F(SpecialCommands, AverageAppendsTheCount) {
  const auto result = run_program(START + four_values() + go_to("C1") + "/AA1{Enter}B2{Enter}");
  // The equation has no parentheses, and 2.5 is right because the evaluator works from left to
  // right: (1 + 2 + 3 + 4) / 4. With the usual precedence the division would take B02 alone and
  // give 1 + 2 + 3 + 1 = 7.
  EXPECT_EQ(cell_text[1][3], "A01+B01+A02+B02/4");
  EXPECT_EQ(cell_value[1][3], 2.5F);
  EXPECT_EQ(cell_field(result, 1, 3), "    2.50");
}

TEST_F(SpecialCommands, AverageOfAColumn) {
  run_program(START + value_at("A1", "2") + value_at("A2", "4") + value_at("A3", "9") + go_to("B1") +
              "/AA1{Enter}A3{Enter}");
  // Left to right this is (2 + 4 + 9) / 3 = 5; dividing A03 first would give 9.
  EXPECT_EQ(cell_text[1][2], "A01+A02+A03/3");
  EXPECT_EQ(cell_value[1][2], 5);
}

TEST_F(SpecialCommands, EmptyRangeAnswersTotalTheCurrentCellItself) {
  // An empty answer to either range prompt stands for the current cell, so two empty answers make
  // the range C3 to C3 and the cell's equation names the cell itself.
  run_program(START + go_to("C3") + "/T{Enter}{Enter}");
  EXPECT_EQ(cell_text[3][3], "C03");
  EXPECT_EQ(format_code[3][3], "G");
}

TEST_F(SpecialCommands, AnEndBeforeTheStartChangesNothing) {
  // The cursor is on A1, so the empty end answer means A1, which lies before the start B2. The
  // keys x and Enter are typed at the message, and afterwards A1 still has its value and no
  // equation.
  const auto result = run_program(START + value_at("A1", "5") + "/TB2{Enter}{Enter}{dump}x{Enter}");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "Incorrect range!  Press Return");
  EXPECT_EQ(cell_text[1][1], "");
  EXPECT_EQ(cell_value[1][1], 5);
  EXPECT_EQ(row_text(result, 1), "A01= 5");
}

TEST_F(SpecialCommands, CancelledAverageLeavesTheCellAndTheNextTotalWorks) {
  // The answer 00 cancels the range. C2 must keep its 5 and must not receive a half-built equation
  // from the average.
  run_program(START + four_values() + go_to("C2") + "+5{Enter}" + "/AA1{Enter}00{Enter}");
  EXPECT_EQ(cell_text[2][3], "");
  EXPECT_EQ(cell_value[2][3], 5);
  // The second command shows that the cancellation does not carry over to the next range. Its
  // empty end answer is the current cell C2, so the range A1 to C2 has six cells and includes the
  // one that receives the equation.
  run_program(START + four_values() + go_to("C2") + "/AA1{Enter}00{Enter}" + "/TA1{Enter}{Enter}");
  EXPECT_EQ(cell_text[2][3], "A01+B01+C01+A02+B02+C02");
}

TEST_F(SpecialCommands, TotalOverARangeThatHoldsTheCurrentCell) {
  run_program(START + value_at("A1", "1") + value_at("A2", "2") + go_to("A3") + "+4{Enter}" +
              "/TA1{Enter}A3{Enter}");
  // The current cell names itself and reads its own old value.
  EXPECT_EQ(cell_text[3][1], "A01+A02+A03");
  // A3 still holds 4 while its new equation is evaluated, so the result is 1 + 2 + 4 = 7.
  // Evaluating it again would add to the new value.
  EXPECT_EQ(cell_value[3][1], 7);
}

// --- BLANK --------------------------------------------------------------------------------------------

TEST_F(SpecialCommands, BlankClearsTheRange) {
  // The range holds two plain values, a label and an equation, so each kind of cell is blanked
  // once. Column A lies outside the range and is checked at the end for having stayed as it was.
  const auto result = run_program(START + four_values() + label_at("C1", "Note") +
                                  equation_at("C2", "A01*2") + "/BB1{Enter}C2{Enter}");
  for (int row = 1; row <= 2; ++row) {
    for (int column = 2; column <= 3; ++column) {
      EXPECT_EQ(format_code[row][column], "") << row << column;
      EXPECT_EQ(cell_text[row][column], "") << row << column;
      EXPECT_EQ(cell_value[row][column], 0) << row << column;
      // All nine characters of the column are compared, because a label can also fill the ninth,
      // which the eight-character number fields do not reach.
      EXPECT_EQ(cell_field(result, row, column, 9), std::string(9, ' ')) << row << column;
    }
  }
  EXPECT_EQ(cell_field(result, 1, 1), "    1.00");
  EXPECT_EQ(cell_field(result, 2, 1), "    3.00");
}

TEST_F(SpecialCommands, CancelledBlankChangesNothing) {
  run_program(START + four_values() + "/BA1{Enter}00{Enter}");
  EXPECT_EQ(cell_value[1][1], 1);
  EXPECT_EQ(cell_value[2][2], 4);
}

// --- FORMAT -------------------------------------------------------------------------------------------

TEST_F(SpecialCommands, GlobalFormatRedrawsTheWindow) {
  // Both cells have code "G" and so follow the global format. Their new look without a new entry
  // shows that the command redraws the window itself.
  const auto result = run_program(START + value_at("A1", "1.5") + value_at("B3", "2") + "/FG4");
  EXPECT_EQ(global_format, "4");
  EXPECT_EQ(cell_field(result, 1, 1), "  1.5000");
  EXPECT_EQ(cell_field(result, 3, 2), "  2.0000");
}

TEST_F(SpecialCommands, GlobalGAsksAgainFromTheScope) {
  // "G" is a valid code for a cell, where it means the global format, but as the global format it
  // would refer to itself. The command therefore goes back to the scope question, and the script
  // has to answer G again before the 3.
  const auto result = run_program(START + "/FGG{dump}G3");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "(G)lobal or (L)ocal?");
  EXPECT_EQ(global_format, "3");
}

TEST_F(SpecialCommands, TheFormatPromptAndAKeyOutsideTheCodes) {
  // A key that is no format code leaves the same prompt waiting, so the 5 is taken without a new
  // scope answer. This differs from G, which goes back one question.
  const auto result = run_program(START + "/FG{dump}x{dump}5");
  ASSERT_EQ(result.dumps.size(), 3U);
  const std::string prompt = "Enter (I)nteger; (0-7) decimals; (H,F,E,S,T,Q) for fractions; G,B,D,@,D,!,% :";
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), prompt);
  EXPECT_EQ(row_text(parse_dump(result.dumps[1]), 1), prompt);
  EXPECT_EQ(global_format, "5");
}

TEST_F(SpecialCommands, FormatKeys) {
  struct Case {
    std::string keys;
    std::string code;
  };
  // Keys from "a" on are upper-cased; "@", "!", "%" and the digits are taken as typed; an extended key gives
  // the zero byte, which is refused, and then its code: Up is "H", PgUp "I".
  for (const Case& c : {Case{"h", "H"}, Case{"q", "Q"}, Case{"@", "@"}, Case{"%", "%"}, Case{"7", "7"},
                        Case{"{Up}", "H"}, Case{"{PgUp}", "I"}, Case{"b", "B"}, Case{"d", "D"}}) {
    run_program(START + "/FG" + c.keys);
    EXPECT_EQ(global_format, c.code) << c.keys;
  }
}

TEST_F(SpecialCommands, AnyScopeButLIsGlobal) {
  // The x is taken as the global scope and the 6 as its code. A1 keeps "G", which shows that no
  // cell code was written.
  run_program(START + value_at("A1", "1") + "/Fx6");
  EXPECT_EQ(global_format, "6");
  EXPECT_EQ(format_code[1][1], "G");
}

TEST_F(SpecialCommands, LocalFormatSetsTheCodeOfEveryCellOfTheRange) {
  const auto result =
      run_program(START + value_at("A1", "1.25") + value_at("B1", "2") + "/FL1A1{Enter}B2{Enter}");
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= 2; ++column) EXPECT_EQ(format_code[row][column], "1") << row << column;
  }
  // 1.25 is held exactly in binary, so 1.3 shows that a half is rounded up in size; rounding to
  // the even digit would give 1.2.
  EXPECT_EQ(cell_field(result, 1, 1), "     1.3");
  EXPECT_EQ(cell_field(result, 1, 2), "     2.0");
  EXPECT_EQ(cell_field(result, 2, 1), "     0.0");  // a blank cell becomes a number cell
  EXPECT_EQ(global_format, "2");
}

TEST_F(SpecialCommands, ValueAndLabelTurnedIntoLabels) {
  const auto result =
      run_program(START + value_at("A1", "12.5") + label_at("B1", "Total") + "/FL!A1{Enter}B1{Enter}");
  EXPECT_EQ(format_code[1][1], "!");
  // The label text is made from the value itself, right-aligned in eight characters, and not from
  // the two-decimal display, which would give 12.50. The value then goes to 0, as for every label
  // cell.
  EXPECT_EQ(cell_text[1][1], "    12.5");
  EXPECT_EQ(cell_value[1][1], 0);
  // A label cell has the value 0, and the conversion writes that value as its text, so the word
  // Total is lost.
  EXPECT_EQ(cell_text[1][2], "       0");
  EXPECT_EQ(cell_field(result, 1, 1, 9), "    12.5 ");
}

TEST_F(SpecialCommands, ALongNumberTextIsCutToEightCharacters) {
  run_program(START + value_at("A1", "-123456789") + "/FL!A1{Enter}{Enter}");
  // The number is too long for plain digits and is written with an exponent. The cut after eight
  // characters drops the exponent, so the label no longer tells the size of the number.
  EXPECT_EQ(cell_text[1][1], "-1.23456");
}

TEST_F(SpecialCommands, TimeCellsKeepTheTimeOfTheSecondFormatAsTheirLabel) {
  console::HeadlessOptions options;
  options.clock = "2000-01-01 09:15:30";
  // The clock starts at 09:15:30 and the wait moves it on by 60 seconds, so the second FORMAT runs
  // at about 09:16:30. Comparing the first five characters keeps the test free of the exact
  // second.
  run_program(START + value_at("A1", "3") + "/FL@A1{Enter}{Enter}" + "{wait 60}/FL!A1{Enter}{Enter}",
              "script", options);
  EXPECT_EQ(format_code[1][1], "!");
  EXPECT_EQ(cell_value[1][1], 0);
  EXPECT_EQ(cell_text[1][1].substr(0, 5), "09:16");
}

TEST_F(SpecialCommands, DateAndTimeCellsTurnedIntoNumbersKeepTheirTextAsEquation) {
  console::HeadlessOptions options;
  options.clock = "2001-02-03 10:00:00";
  // B1 gets the date code first and then the time code, so A1 ends as a date cell and B1 as a time
  // cell before both become numbers. The last key computes the sheet, which reads the texts left
  // behind as equations.
  run_program(START + "/FLDA1{Enter}B1{Enter}" + "/FL@B1{Enter}B1{Enter}" + "/FL2A1{Enter}B1{Enter}" + "!",
              "script", options);
  EXPECT_EQ(format_code[1][1], "2");
  EXPECT_EQ(cell_text[1][1], "02-03-01");
  EXPECT_EQ(cell_value[1][1], -2);  // read as 2 - 3 - 1 by the compute
  EXPECT_EQ(format_code[1][2], "2");
  EXPECT_EQ(cell_text[1][2].substr(0, 6), "10:00:");
  EXPECT_EQ(cell_value[1][2], ERROR_VALUE);  // ":" is no character of the equations
}

TEST_F(SpecialCommands, ACancelledLocalRangeStartsTheCommandAgain) {
  // The code 1 has already been chosen when the range is cancelled. It must be dropped, so A1
  // keeps "G", and the answers after the dump belong to a new round of the command.
  const auto result = run_program(START + value_at("A1", "1") + "/FL1A1{Enter}00{Enter}{dump}G0");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "(G)lobal or (L)ocal?");
  EXPECT_EQ(format_code[1][1], "G");
  EXPECT_EQ(global_format, "0");
}

TEST_F(SpecialCommands, BarGraphsSpillAfterALocalFormat) {
  // Length 2 x 20: twenty characters, nine in B1 and the rest in C1 and D1.
  const auto result =
      run_program(START + value_at("A1", "2") + value_at("B1", "20") + "/FLBB1{Enter}{Enter}");
  EXPECT_EQ(format_code[1][2], "B");
  // The bar runs on into C1 and D1, which show it because the whole window was drawn again.
  EXPECT_EQ(cell_field(result, 1, 3, 9), std::string(9, '\xB1'));
  // Forty units at two to a shade character make twenty characters; B1 and C1 take nine each,
  // which leaves two for D1 and seven blanks.
  EXPECT_EQ(cell_field(result, 1, 4, 9), std::string(2, '\xB1') + std::string(7, ' '));
}

// --- JUMP ---------------------------------------------------------------------------------------------

TEST_F(SpecialCommands, JumpDirections) {
  struct Case {
    std::string key;
    std::string direction;
  };
  // A lower-case letter counts like its capital. Keys other than C and R are stored as a space,
  // not as typed, so a later comparison meets one value for no jump.
  for (const Case& c :
       {Case{"c", "C"}, Case{"R", "R"}, Case{" ", " "}, Case{"x", " "}, Case{"{Enter}", " "}}) {
    run_program(START + "/J" + c.key);
    EXPECT_EQ(jump_direction, c.direction) << c.key;
  }
}

TEST_F(SpecialCommands, JumpDownTheColumnAfterAnEntry) {
  // Each entry moves the cursor down one row, so +1 goes to A1, +2 to A2 without a cursor key, and
  // the cursor ends on row 3.
  run_program(START + "/JC+1{Enter}+2{Enter}");
  EXPECT_EQ(cell_value[1][1], 1);
  EXPECT_EQ(cell_value[2][1], 2);
  EXPECT_EQ(cursor_row, 3);
}

// --- WINDOW and the fixed titles ---------------------------------------------------------------------

TEST_F(SpecialCommands, WindowBothShowsRowOneAndColumnAInTheHighlight) {
  // Going to F40 puts that cell in the top left corner of the window. The steps down and right
  // then bring the cursor to G41, clear of the first row and column that the titles cover.
  const auto result = run_program(START + label_at("A1", "Corner") + label_at("G1", "Jan") +
                                  label_at("A41", "Rent") + go_to("F40") + "{Down}{Right}" + "/WB");
  EXPECT_EQ(window_mode, "B");
  // The screen positions below hold for these two offsets alone: screen row 3 is sheet row 40 and
  // screen column 4 starts column F. A different scroll position stops the test here instead of
  // failing every later line.
  ASSERT_EQ(window_row_offset, 39);
  ASSERT_EQ(window_column_offset, 5);
  EXPECT_EQ(screen_text(result, 3, 1, 2), "01");
  EXPECT_EQ(screen_text(result, 2, 7, 7), "A");
  // A1 at the crossing; row 1 of the window's columns across the first window row; column A of the window's
  // rows down the first window column.
  EXPECT_EQ(screen_text(result, 3, 4, 12), "Corner   ");
  EXPECT_EQ(screen_text(result, 3, 13, 21), "Jan      ");
  EXPECT_EQ(screen_text(result, 4, 4, 12), "Rent     ");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(screen_attribute(result, 3, 9 * k - 5), COMPUTED_BAR) << k;
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(screen_attribute(result, row, 4), COMPUTED_BAR) << row;
  EXPECT_EQ(screen_attribute(result, 5, 22), NORMAL);
  EXPECT_EQ(screen_attribute(result, 4, 13), testing::CURSOR_BAR);  // G41
}

TEST_F(SpecialCommands, WindowRowShowsRowOneOverTheFirstWindowRow) {
  // The window starts at B30, whose label Rent sits where the title row goes. Finding Jan there
  // shows that row 1 covers it, while the cursor on B31 is out of the way.
  const auto result =
      run_program(START + label_at("B1", "Jan") + label_at("B30", "Rent") + go_to("B30") + "{Down}" + "/WR");
  EXPECT_EQ(window_mode, "R");
  EXPECT_EQ(screen_text(result, 3, 1, 2), "01");
  EXPECT_EQ(screen_text(result, 3, 4, 12), "Jan      ");
  EXPECT_EQ(screen_attribute(result, 3, 4), COMPUTED_BAR);
  EXPECT_EQ(screen_attribute(result, 5, 4), NORMAL);
}

TEST_F(SpecialCommands, WindowRowAfterBothLeavesColumnAsPicture) {
  // The window starts at B30 and B31 is blank, so Own on the second window row can only be the
  // title from A31 that /WB drew.
  const auto result = run_program(START + label_at("A1", "Top") + label_at("A31", "Own") + go_to("B30") +
                                  "{Down}{Right}" + "/WB" + "/WR");
  EXPECT_EQ(window_mode, "R");
  // Column A's titles stay in the first window column until the window is drawn in full.
  EXPECT_EQ(screen_text(result, 4, 4, 12), "Own      ");
  EXPECT_EQ(screen_attribute(result, 4, 4), COMPUTED_BAR);
  EXPECT_EQ(screen_attribute(result, 5, 4), COMPUTED_BAR);
}

TEST_F(SpecialCommands, WindowSpaceDrawsTheCellsAgain) {
  const auto result =
      run_program(START + label_at("A1", "Top") + label_at("B31", "Own") + go_to("B30") + "/WB" + "/W ");
  EXPECT_EQ(window_mode, " ");
  EXPECT_EQ(screen_text(result, 4, 4, 12), "Own      ");
  EXPECT_EQ(screen_attribute(result, 4, 4), NORMAL);
  EXPECT_EQ(screen_attribute(result, 3, 13), NORMAL);
}

TEST_F(SpecialCommands, AnyOtherWindowAnswerIsNone) {
  // The mode is set to "B" first, because a space is also its starting value and the test would
  // otherwise pass without the command doing anything.
  run_program(START + "/WB/Wq");
  EXPECT_EQ(window_mode, " ");
}

// --- QUIT and NEW -------------------------------------------------------------------------------------

TEST_F(SpecialCommands, QuitAnsweredOtherwiseReturns) {
  const auto result = run_program(START + value_at("A1", "4") + "/Qn");
  EXPECT_EQ(row_text(result, 1), "A01= 4");
}

TEST_F(SpecialCommands, QuitEndsWithTheTitleAnimation) {
  // The second argument is the way the run has to end: here the program ends by itself, whereas
  // other runs end with their script.
  const auto result = run_program(START + value_at("A1", "4") + "/Qy", "program 0");
  EXPECT_EQ(screen_text(result, 10, 37, 44), " Sumwise");
  EXPECT_EQ(screen_text(result, 14, 33, 51), "Fernhill Tally Labs");
  EXPECT_EQ(result.text_rows.size(), 25U);
  const auto dump = parse_dump(result.dumps.back());
  EXPECT_EQ(dump.cursor_row, 22);
  EXPECT_EQ(dump.cursor_column, 1);
  // Makes sure there is a folder to look at before the next line asks whether it is empty.
  EXPECT_FALSE(folder_.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_));  // nothing saved
}

TEST_F(SpecialCommands, NewAnsweredOtherwiseReturns) {
  run_program(START + value_at("A1", "4") + "/Nx");
  EXPECT_EQ(cell_value[1][1], 4);
}

TEST_F(SpecialCommands, NewStartsAgainButKeepsTheJumpDirection) {
  // The row limit of 50 and the jump direction are both changed before NEW, so the test can tell
  // what is set back from what is kept. The splash screen returns after NEW, which is why START is
  // typed a second time.
  const auto result = run_program(START + "/JC" + value_at("A1", "4") +
                                  "/O50{Enter}{Enter}{Enter}{Enter}{Enter}"
                                  "{Enter}{Enter}" +
                                  "/NY{dump}" + START);
  ASSERT_EQ(result.dumps.size(), 2U);
  // The splash screen's prompt again.
  EXPECT_EQ(screen_text(parse_dump(result.dumps[0]), 24, 29, 55), " Press any key to continue ");
  EXPECT_EQ(cell_value[1][1], 0);
  EXPECT_EQ(format_code[1][1], "");
  EXPECT_EQ(row_limit, 99);
  EXPECT_EQ(matrix_rows, 99);
  EXPECT_EQ(jump_direction, "C");
  // The command-line file is loaded only while first_run is set, so NEW must leave it false or the
  // file would come back into the cleared sheet.
  EXPECT_FALSE(first_run);
  EXPECT_EQ(row_text(result, 1), "A01=(blank)");
}

TEST_F(SpecialCommands, NewDiscardsTheEvaluatorsLevels) {
  // A ")" that closes level 1 works on level 0, which keeps its contents from one equation to the next:
  // here 2E38 with a pending "*", so that one more such equation overflows. Each run begins with a NEW, so
  // that nothing of an earlier run reaches it.
  const std::string fresh = START + "/NY" + START;
  // The equations add 1E38 twice on level 0. The sum 2E38 still fits a single-precision number,
  // whose limit is about 3.4E38, but the pending multiplication by another 1E38 does not.
  const std::string fill_level_zero = value_at("A1", "1E38") + equation_at("B1", "a1)+") +
                                      equation_at("B2", "a1)") + equation_at("B3", "a1)*");
  const auto kept = run_program(fresh + fill_level_zero + equation_at("B4", "a1)") + "{dump}{Enter}");
  ASSERT_EQ(kept.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(kept.dumps[0]), 1),
            "ERROR  6  IN LINE NUMBER  6220   Press Return to continue");
  // NEW also clears the matrix, so A1 has to be entered again before the same equation can be
  // tried. It now gives plain 1E38, because nothing is pending on level 0.
  const auto discarded = run_program(fresh + fill_level_zero + "/NY" + START + value_at("A1", "1E38") +
                                     equation_at("B4", "a1)"));
  EXPECT_EQ(cell_value[4][2], 1E38F);
  EXPECT_EQ(row_text(discarded, 1), "B04= 1E+38   A01)");
}

TEST_F(SpecialCommands, EveryRunStartsWithTheEvaluatorsLevelsClean) {
  // A run leaves level 0 holding 2E38 with a pending "*"; the next run starts as a fresh program does,
  // with nothing on level 0, so that the same equation gives its value there instead of an overflow.
  run_program(START + value_at("A1", "1E38") + equation_at("B1", "a1)+") + equation_at("B2", "a1)") +
              equation_at("B3", "a1)*"));
  // No NEW is typed here, unlike in the test before, so the clean levels have to come from the
  // start of the run itself.
  const auto next = run_program(START + value_at("A1", "1E38") + equation_at("B4", "a1)"));
  EXPECT_EQ(cell_value[4][2], 1E38F);
  EXPECT_EQ(row_text(next, 1), "B04= 1E+38   A01)");
}

}  // namespace
}  // namespace sumwise
