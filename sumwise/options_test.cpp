// OPTIONS with the size clamp, MODIFY, SET DEFAULTS and KEYDEF end to end: the whole program runs on the
// headless console, a key script answers the questions, and the settings, the cells, the screen and the
// way the run ended are compared with what the commands do.
#include "sumwise/options.h"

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
using testing::row_text;
using testing::START;
using testing::value_at;

// The seven answers of OPTIONS in turn: maximum row and column, printer width, device, bold, compute order
// and colours; an empty answer keeps the setting.
struct OptionAnswers {
  // The empty initialisers let a test list just the leading answers, as in options({"50"}), and
  // leave the rest as bare Enter keys.
  std::string rows{};
  std::string columns{};
  std::string width{};
  std::string device{};
  std::string bold{};
  std::string order{};
  std::string colors{};
};

// Joins the answers in the order in which options_command asks its questions. The position alone
// ties an answer to its question, so a field added or moved here has to follow the command. For
// example, options({"", "j"}) gives "/O{Enter}j{Enter}" and five more {Enter}.
std::string options(const OptionAnswers& a) {
  return "/O" + a.rows + "{Enter}" + a.columns + "{Enter}" + a.width + "{Enter}" + a.device + "{Enter}" +
         a.bold + "{Enter}" + a.order + "{Enter}" + a.colors + "{Enter}";
}

class Options : public testing::SumwiseTest {};

// --- The size clamp ----------------------------------------------------------------------------------

TEST_F(Options, TheSizeClampLowersTheSheetAndShowsTheSize) {
  // Sets the limits directly and calls the clamp without the questions, so the sizes checked below
  // come from apply_matrix_size alone.
  const auto result = run([] {
    row_limit = 50;
    column_limit = 5;
    apply_matrix_size();
  });
  EXPECT_EQ(matrix_rows, 50);
  EXPECT_EQ(matrix_columns, 5);
  // 50 rows exceed the 22 visible ones, so the window stays at 22, while 5 columns are fewer than
  // fit and narrow it to 5.
  EXPECT_EQ(window_rows, 22);
  EXPECT_EQ(window_columns, 5);
  // 64 + 5 is 69, the character code of "E".
  EXPECT_EQ(last_column_letter, 'E');
  // The blanks around 50 and 5 come from the print form of a number. The text takes 31 columns,
  // and 49 blanks fill the row to 80.
  EXPECT_EQ(screen_text(result, 1, 1, 80), "MAXIMUM MATRIX SIZE IS 50 BY 5 " + std::string(49, ' '));
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 1);
}

TEST_F(Options, TheSizeClampNeverRaisesTheSheet) {
  // The sheet starts smaller than the limits, so neither comparison in the clamp lowers it, and
  // the window follows the 10 rows and 3 columns.
  run([] {
    matrix_rows = 10;
    matrix_columns = 3;
    apply_matrix_size();
  });
  EXPECT_EQ(matrix_rows, 10);
  EXPECT_EQ(window_rows, 10);
  EXPECT_EQ(window_columns, 3);
  EXPECT_EQ(last_column_letter, 'C');
}

// --- OPTIONS ------------------------------------------------------------------------------------------

TEST_F(Options, EachQuestionShowsItsSetting) {
  // Each dump is taken before the Enter that answers the question, while the setting and the
  // prompt still stand on row 1.
  const auto result = run_program(START +
                                  "/O{dump}{Enter}{dump}{Enter}{dump}{Enter}{dump}{Enter}{dump}{Enter}"
                                  "{dump}{Enter}{dump}{Enter}");
  // Seven dumps from the script and the one taken at the end of the run.
  ASSERT_EQ(result.dumps.size(), 8U);
  // The numbers keep the leading blank of their text form, as in "[ 99]". The column limit goes
  // through last_two, which cuts " 26" to "26".
  const char* rows[] = {"[ 99] Enter maximum row:",
                        "[Z (26)]:  Enter maximum column:",
                        "[ 80] Enter printer width:",
                        "[LPT1:] Enter file or device name for printed output:",
                        "[ON] Bold ON or OFF?",
                        "[R] Compute order by (R)ow or by (C)ol ?",
                        "[1A7EF] Colors ?"};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(row_text(parse_dump(result.dumps[k]), 1), rows[k]) << k;
}

TEST_F(Options, EmptyAnswersChangeNothingButTheClampStillBeeps) {
  // The same keys without OPTIONS give the number of beeps to compare with, so beeps from the
  // start-up do not count against the command.
  const auto before = run_program(START + value_at("A1", "1"));
  const int beeps = testing::beeps_in(before.dumps.back());
  const auto result = run_program(START + value_at("A1", "1") + options({}));
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), beeps + 1);
  EXPECT_EQ(row_limit, 99);
  EXPECT_EQ(column_limit, 26);
  EXPECT_EQ(printer_width, 80);
  EXPECT_EQ(printer_device, "LPT1:");
  EXPECT_EQ(bold_option, "ON");
  EXPECT_EQ(compute_order, "R");
  EXPECT_EQ(color_string, "1A7EF");
  // The whole screen was drawn again.
  EXPECT_EQ(cell_field(result, 1, 1), "    1.00");
  EXPECT_EQ(row_text(result, 1), "A01= 1");
}

TEST_F(Options, AMaximumRowLowersTheSheetAndALargerOneDoesNotRaiseIt) {
  run_program(START + options({"50"}));
  EXPECT_EQ(row_limit, 50);
  EXPECT_EQ(matrix_rows, 50);
  // The second OPTIONS raises the limit to 99 again, but the clamp only ever lowers the sheet in
  // use, so its rows stay at 50.
  run_program(START + options({"50"}) + options({"99"}));
  EXPECT_EQ(row_limit, 99);
  EXPECT_EQ(matrix_rows, 50);
}

TEST_F(Options, TheSizeMessageAfterTheColumnQuestion) {
  // The message stands on row 1 for a moment before the width question clears it; a run ended by the
  // script at the width question still shows the new sizes in its first answer.
  const auto result = run_program(START + "/O50{Enter}j{Enter}{dump}");
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "[ 80] Enter printer width:");
  EXPECT_EQ(matrix_rows, 50);
  EXPECT_EQ(matrix_columns, 10);
}

TEST_F(Options, MaximumColumnByLetterOrNumber) {
  struct Case {
    std::string answer;
    int columns;
  };
  // "Jupiter" sorts between "A" and "z", so its first letter alone counts: 74 - 64 = 10. "z" is
  // still inside the range and gives 122 - 96 = 26. "10" and " 3" sort before "A" and are read as
  // numbers.
  for (const Case& c : {Case{"J", 10}, Case{"j", 10}, Case{"10", 10}, Case{"Jupiter", 10}, Case{"z", 26},
                        Case{"a", 1}, Case{" 3", 3}}) {
    // The last two cases go from 1 column to 3. As the clamp never raises the sheet, this works
    // only because each run starts from fresh settings.
    run_program(START + options({"", c.answer}));
    EXPECT_EQ(column_limit, c.columns) << c.answer;
    EXPECT_EQ(matrix_columns, c.columns) << c.answer;
    EXPECT_EQ(last_column_letter, static_cast<char>(64 + c.columns)) << c.answer;
  }
}

TEST_F(Options, TheColumnQuestionShowsTheLastLetterInUse) {
  // The letter in the prompt comes from the sheet in use and the number from the limit. Lowering
  // the limit to 10 brings both to the same column.
  const auto result = run_program(START + options({"", "j"}) + "/O{Enter}{dump}");
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "[J (10)]:  Enter maximum column:");
}

TEST_F(Options, AnswersBeyondTheMatrixNeverBecomeALimit) {
  struct Case {
    OptionAnswers answers;
    const char* what;
  };
  // "[" and "`" pass the letter test and give 91 - 64 = 27 and 96 - 64 = 32, both above 26. "za"
  // sorts after "z", so it is read as a number instead and refused as well.
  for (const Case& c :
       {Case{{"0"}, "row 0"}, Case{{"100"}, "row 100"}, Case{{"-5"}, "a negative row"},
        Case{{"many"}, "a row that is no number"}, Case{{"", "0"}, "column 0"}, Case{{"", "27"}, "column 27"},
        Case{{"", "["}, "the character after Z"}, Case{{"", "`"}, "the character before a"},
        Case{{"", "za"}, "a text above z"}, Case{{"", "-1"}, "a negative column"}}) {
    const auto before = run_program(START);
    const int beeps = testing::beeps_in(before.dumps.back());
    // The entry in B2 after the refusal shows that the main loop is running again and that the
    // sheet still takes values.
    const auto result = run_program(START + options(c.answers) + value_at("B2", "1"));
    EXPECT_EQ(row_limit, 99) << c.what;
    EXPECT_EQ(column_limit, 26) << c.what;
    EXPECT_EQ(matrix_rows, 99) << c.what;
    EXPECT_EQ(matrix_columns, 26) << c.what;
    // One beep for the refusal, one for the size message.
    EXPECT_EQ(testing::beeps_in(result.dumps.back()), beeps + 2) << c.what;
    EXPECT_EQ(cell_value[2][2], 1) << c.what;
  }
}

TEST_F(Options, ARowBeyondSixteenBitsEndsTheQuestions) {
  // 40000 does not fit in 16 bits, so the conversion raises error 6 before set_limit is reached.
  // The error leaves options_command as a whole, and the last Enter answers the error message, not
  // the column question.
  const auto result = run_program(START + "/O40000{Enter}{dump}{Enter}");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1),
            "ERROR  6  IN LINE NUMBER  7410   Press Return to continue");
  EXPECT_EQ(row_text(result, 1), "A01=(blank)");  // back in the main loop
  EXPECT_EQ(row_limit, 99);
}

TEST_F(Options, AColumnOrWidthBeyondSixteenBitsFailsOnItsLine) {
  // "99999" sorts before "A", so it takes the number path and fails there. The reported line is
  // the one ask_with_setting set for that question.
  const auto column = run_program(START + "/O{Enter}99999{Enter}{dump}{Enter}");
  EXPECT_EQ(row_text(parse_dump(column.dumps[0]), 1),
            "ERROR  6  IN LINE NUMBER  7420   Press Return to continue");
  const auto width = run_program(START + "/O{Enter}{Enter}70000{Enter}{dump}{Enter}");
  EXPECT_EQ(row_text(parse_dump(width.dumps[0]), 1),
            "ERROR  6  IN LINE NUMBER  7435   Press Return to continue");
}

TEST_F(Options, APrinterWidthOutsideTheDevicesRangeIsStoredAndFails) {
  const auto result = run_program(START + "/O{Enter}{Enter}300{Enter}{dump}{Enter}");
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1),
            "ERROR  5  IN LINE NUMBER  7440   Press Return to continue");
  EXPECT_EQ(printer_width, 300);
}

TEST_F(Options, PrinterBoldAndComputeOrder) {
  // The compute order is reduced to its first letter in upper case, so "column" becomes "C",
  // whereas the bold answer is kept exactly as typed.
  const auto result = run_program(START + options({"", "", "132", "OUT.TXT", "off", "column"}) + "{Esc}");
  EXPECT_EQ(printer_width, 132);
  EXPECT_EQ(printer_device, "OUT.TXT");
  EXPECT_EQ(bold_option, "off");
  EXPECT_EQ(compute_order, "C");
  // The status line shows the compute order, and (after Esc) the printer device and width.
  EXPECT_EQ(screen_text(result, 25, 78, 80),
            "\xB3"
            "C ");
  EXPECT_NE(testing::row_text(result, 25).find("OUT.TXT"), std::string::npos);
  EXPECT_NE(testing::row_text(result, 25).find("132"), std::string::npos);
}

TEST_F(Options, AComputeOrderOtherThanRowOrColumnBeeps) {
  // This run already contains the first OPTIONS, so the difference in beeps belongs to the second
  // one alone. Starting from "C" also tells a kept order from a return to the default "R".
  const auto before = run_program(START + options({"", "", "", "", "", "C"}));
  const int beeps = testing::beeps_in(before.dumps.back());
  const auto result =
      run_program(START + options({"", "", "", "", "", "C"}) + options({"", "", "", "", "", "x"}));
  EXPECT_EQ(compute_order, "C");
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), beeps + 2);  // the refusal and the size message
}

TEST_F(Options, BoldOffDrawsNoComputedBar) {
  const auto result =
      run_program(START + options({"", "", "", "", "OFF"}) + value_at("A1", "1") + equation_at("B1", "a1*2"));
  EXPECT_EQ(cell_value[1][2], 2);
  // The cursor is still on B1 after the entry, so its own bar is expected there.
  EXPECT_EQ(cell_attribute(result, 1, 2), testing::CURSOR_BAR);
  EXPECT_EQ(cell_attribute(result, 1, 1), testing::NORMAL);
  run_program(START + options({"", "", "", "", "OFF"}) + value_at("A1", "1") + equation_at("B1", "a1*2") +
              go_to("C1"));
}

TEST_F(Options, ColoursArePaddedWithZeros) {
  // "0170" with five zeros appended is cut back to five characters, which gives "01700". The 7 in
  // third place becomes the foreground.
  const auto result = run_program(START + value_at("B2", "1") + options({"", "", "", "", "", "", "0170"}));
  EXPECT_EQ(color_string, "01700");
  EXPECT_EQ(background_color, 0);
  EXPECT_EQ(foreground_color, 7);
  EXPECT_EQ(highlight_color, 0);
  EXPECT_EQ(cell_attribute(result, 2, 2), 0x70);  // the cursor bar: black on white
  EXPECT_EQ(cell_attribute(result, 1, 1), 0x07);
  const auto longer = run_program(START + options({"", "", "", "", "", "", "123456789"}));
  EXPECT_EQ(color_string, "12345");
}

TEST_F(Options, ColoursFromEightToFNeverLockTheProgram) {
  // Backgrounds 8 to 15 are taken as blink and their low bits; the program goes on with the next keys.
  const auto result =
      run_program(START + options({"", "", "", "", "", "", "F8F8F"}) + value_at("A1", "3") + "/JC");
  EXPECT_EQ(color_string, "F8F8F");
  EXPECT_EQ(background_color, 15);
  EXPECT_EQ(foreground_color, 15);
  EXPECT_EQ(cell_value[1][1], 3);
  EXPECT_EQ(jump_direction, "C");
  EXPECT_EQ(row_text(result, 1), "A01= 3");
  // 0xFF is the blink bit 0x80, the background's low three bits 7 as 0x70, and the foreground 15
  // as 0x0F.
  EXPECT_EQ(screen_attribute(result, 2, 3), 0xFF);  // white on a blinking white ground
}

// --- SET DEFAULTS -------------------------------------------------------------------------------------

TEST_F(Options, SetDefaultsRestoresKeysPrinterAndColoursButNotTheRest) {
  // F10 changes the colours and KEYDEF gives F5 a text before "/Uy", so SET DEFAULTS has something
  // to undo in each group it restores.
  const auto result = run_program(START + options({"50", "", "132", "OUT.TXT", "OFF", "C"}) + "{F10}" +
                                  "/K5ABC{Enter}" + "/Uy" + "+{F5}{F2}{Enter}");
  EXPECT_EQ(color_string, "1A7EF");
  EXPECT_EQ(printer_width, 80);
  EXPECT_EQ(printer_device, "LPT1:");
  EXPECT_EQ(row_limit, 50);
  EXPECT_EQ(bold_option, "OFF");
  EXPECT_EQ(compute_order, "C");
  // F5 types nothing of its own again; F2 types its number.
  EXPECT_EQ(cell_value[1][1], 3.141593F);
  EXPECT_EQ(cell_attribute(result, 2, 2), testing::NORMAL);
}

TEST_F(Options, SetDefaultsAnsweredOtherwiseReturns) {
  // Any answer but Y returns before load_defaults, so the colours that F10 set remain.
  const auto result = run_program(START + "{F10}/U{dump}n");
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "Are you sure (Y/N) ?");
  EXPECT_EQ(color_string, "0170F");
}

// --- KEYDEF -------------------------------------------------------------------------------------------

TEST_F(Options, KeydefGivesAFunctionKeyItsText) {
  // The key number is read as a single key without Enter. The 5 answers the first question, and
  // "42" up to the Enter is the text.
  const auto result = run_program(START + "/K{dump}5{dump}42{Enter}" + "+{F5}{Enter}");
  ASSERT_EQ(result.dumps.size(), 3U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "Function key number (2..9) ?");
  EXPECT_EQ(row_text(parse_dump(result.dumps[1]), 1), "[Fkey 5 ] String to assign ?");
  EXPECT_EQ(cell_value[1][1], 42);
}

TEST_F(Options, KeydefKeepsFifteenCharacters) {
  // The 9 after "/K" is the key number, which leaves twenty characters of text. The command passes
  // on sixteen of them and the keyboard keeps fifteen.
  run_program(START + "/K912345678901234567890{Enter}" + "'{F9}{Enter}");
  EXPECT_EQ(format_code[1][1], "!");
  EXPECT_EQ(cell_text[1][1], "123456789");
  EXPECT_EQ(cell_text[1][2], "012345");  // the label runs on into B1: fifteen characters in all
}

TEST_F(Options, KeydefOfAnEmptyTextTypesNothing) {
  // F2 types 3.141593 by default, so a value of exactly 7 shows that the empty text replaced the
  // default one.
  run_program(START + "/K2{Enter}" + "+{F2}7{Enter}");
  EXPECT_EQ(cell_value[1][1], 7);
}

TEST_F(Options, KeydefOutsideTwoToNineOnlyBeeps) {
  for (const std::string key : {"1", "0", "x", "{Enter}"}) {
    const auto before = run_program(START);
    const int beeps = testing::beeps_in(before.dumps.back());
    std::string script = START + "/K";
    script += key;
    script += "{dump}";
    const auto result = run_program(script);
    EXPECT_EQ(testing::beeps_in(result.dumps.back()), beeps + 1) << key;
    // The command returns before it asks for a text, so row 1 already shows the main loop's cell
    // line.
    EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "A01=(blank)") << key;
  }
}

// --- MODIFY -------------------------------------------------------------------------------------------

TEST_F(Options, ModifyChangesOnlyPlainValues) {
  // The range covers one cell of each kind. A2 is skipped for its label code "!" and A3 because it
  // holds an equation text.
  const auto result = run_program(START + value_at("A1", "10") + label_at("A2", "Total") +
                                  equation_at("A3", "a1+1") + "/M*2{Enter}A1{Enter}A3{Enter}");
  EXPECT_EQ(cell_value[1][1], 20);
  EXPECT_EQ(cell_text[1][1], "");
  EXPECT_EQ(cell_text[2][1], "Total");
  EXPECT_EQ(cell_text[3][1], "A01+1");
  // A3 keeps 11 although A1 is now 20: MODIFY does not compute the equations that depend on the
  // changed cells.
  EXPECT_EQ(cell_value[3][1], 11);
  EXPECT_EQ(cell_field(result, 1, 1), "   20.00");
  EXPECT_EQ(cell_attribute(result, 1, 1), COMPUTED_BAR);
}

TEST_F(Options, ModifyShowsItsWorkMessageOnRowOne) {
  // Row 1 as the command leaves it, before the main loop draws the cell line again.
  std::string row_one;
  console::HeadlessOptions options;
  // The three answers are the modifier and two empty ones for the start and the end of the range.
  // The sheet is empty, so no cell is changed and the message is all that is drawn on row 1.
  options.script = "*2{Enter}{Enter}{Enter}";
  run(
      [&] {
        modify_command();
        row_one = testing::trimmed(testing::live_screen().text(1));
      },
      options);
  EXPECT_EQ(row_one, "Modifying...");
}

TEST_F(Options, ModifierTexts) {
  struct Case {
    std::string modifier;
    CellValue value;
  };
  // The modifier continues from the cell's value, strictly from left to right: "-b1*2" gives (10 -
  // 3) * 2 = 14, not 4. A text without an operator is added, so "5" gives 15.
  for (const Case& c : {Case{"*2", 20}, Case{"+b1", 13}, Case{"5", 15}, Case{"", 10}, Case{"-b1*2", 14},
                        Case{"/4", 2.5F}, Case{"#2", ERROR_VALUE}}) {
    // A1 is entered last so that the cursor stands on it, since the range questions get empty
    // answers.
    const auto result = run_program(START + value_at("B1", "3") + value_at("A1", "10") + "/M" + c.modifier +
                                    "{Enter}{Enter}{Enter}");
    EXPECT_EQ(cell_value[1][1], c.value) << c.modifier;
    EXPECT_EQ(cell_text[1][1], "") << c.modifier;
    if (c.value == ERROR_VALUE) {
      EXPECT_EQ(cell_field(result, 1, 1), "ERROR   ");
    }
  }
}

TEST_F(Options, ACancelledModifyChangesNothing) {
  // "00" as the end of the range cancels the command, which returns before its loop even though
  // the start was valid.
  run_program(START + value_at("A1", "10") + "/M*2{Enter}A1{Enter}00{Enter}");
  EXPECT_EQ(cell_value[1][1], 10);
}

TEST_F(Options, AFailingModifyKeepsTheCellAndStopsTheRange) {
  // 1E38 times 10 exceeds the largest single-precision number, about 3.4E38, and raises error 6.
  // A1 has been changed to 10 by then, and A3 is never reached.
  const auto result = run_program(START + value_at("A1", "1") + value_at("A2", "1E38") + value_at("A3", "1") +
                                  "/M*10{Enter}A1{Enter}A3{Enter}{dump}{Enter}");
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1),
            "ERROR  6  IN LINE NUMBER  6220   Press Return to continue");
  EXPECT_EQ(cell_value[1][1], 10);
  // The new value is computed before the cell is written, so the failure leaves A2 untouched.
  EXPECT_EQ(cell_value[2][1], 1E38F);
  EXPECT_EQ(cell_text[2][1], "");  // still a plain value
  EXPECT_EQ(cell_value[3][1], 1);
}

}  // namespace
}  // namespace sumwise
