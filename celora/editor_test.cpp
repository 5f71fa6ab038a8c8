// The cell editor run on the headless console: a key script types into a field of row 23, and the text
// given back, the code of the key that ended editing and the screen are compared with what each key does.
#include "celora/editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "celora/build.h"
#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"

namespace {

using console::TextConsole;

// Screen rows and columns count from 1, but the rows of a result count from 0, so row 23 is read
// as text_rows[EDIT_ROW - 1] and text_rows[EDIT_ROW] is the row below it.
constexpr int EDIT_ROW = 23;

struct EditRun {
  // Set only after edit_field returns, so each test asserts that it holds a value before
  // dereferencing it.
  std::optional<std::string> text;  // empty when editing never ended
  // Stays 0 when editing never ended, so it means something only together with a text.
  std::int16_t last_key = 0;
  console::HeadlessResult result;
};

// Places the cursor at `start_column` of row 23, sets 10 on 0 and edits `given` in the field from
// `left_column` to `right_column` with the keys of `script`.
EditRun edit(const std::string& given, const std::string& script, int left_column = 10, int right_column = 70,
             int start_column = 9, bool monochrome = false) {
  EditRun run;
  const auto program = [&] {
    TextConsole::locate(EDIT_ROW, start_column);
    TextConsole::set_colors(10, 0);
    std::string text = given;
    std::int16_t last_key = 0;
    celora::edit_field(text, left_column, right_column, last_key);
    run.text = text;
    run.last_key = last_key;
  };
  console::HeadlessOptions options;
  options.script = script;
  options.monochrome = monochrome;
  run.result = console::testing::run_expecting_end(program, celora::build::FLAVOUR, options,
                                                   console::testing::RETURNED);
  return run;
}

// The cursor line of a dump: "cursor ROW COLUMN shown|hidden".
std::string cursor_line(const std::string& dump) {
  const console::testing::Dump read = console::testing::parse_dump(dump);
  return "cursor " + std::to_string(read.cursor_row) + " " + std::to_string(read.cursor_column) +
         (read.cursor_shown ? " shown" : " hidden");
}

// The shape line of a dump: "shape START END" (the first and last scan line of the cursor).
std::string shape_line(const std::string& dump) {
  const console::testing::Dump read = console::testing::parse_dump(dump);
  return "shape " + std::to_string(read.cursor_start_line) + " " + std::to_string(read.cursor_end_line);
}

struct KeyCase {
  const char* name;
  const char* given;
  const char* script;
  const char* expected;
  int expected_last_key;
};

// Names the case in test names and failure messages.
void PrintTo(const KeyCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

// The keys of the editor on the edit command's field (columns 10 to 70, 61 characters). A key after
// the one that ends editing shows that editing did end there: it would otherwise change the text.
const KeyCase KeyCases[] = {
    {"enter_keeps_the_text", "HELLO", "{Enter}X", "HELLO", 13},
    {"esc_keeps_the_text", "HELLO", "{Esc}X", "HELLO", 27},
    {"trailing_blanks_removed", "AB   ", "{Enter}", "AB", 13},
    {"leading_blanks_stay", "  AB", "{Enter}", "  AB", 13},
    {"blank_field_gives_empty_text", "   ", "{Enter}", "", 13},
    {"overwrite_replaces", "HELLO", "J{Enter}", "JELLO", 13},
    {"typed_text_is_kept_as_typed", "", "sum(00,00){Enter}", "sum(00,00)", 13},
    {"insert_pushes_right", "HELLO", "{Ins}J{Enter}", "JHELLO", 13},
    {"ins_twice_is_overwrite_again", "HELLO", "{Ins}{Ins}J{Enter}", "JELLO", 13},
    {"right_moves_one_place", "ABC", "{Right}X{Enter}", "AXC", 13},
    {"left_moves_one_place", "ABC", "{Right}{Right}{Left}X{Enter}", "AXC", 13},
    {"home_goes_to_the_first_place", "ABC", "{Right}{Right}{Home}X{Enter}", "XBC", 13},
    {"end_goes_after_the_last_character", "AB", "{End}C{Enter}", "ABC", 13},
    {"end_on_a_blank_field_goes_to_the_first_place", "", "{End}Q{Enter}", "Q", 13},
    {"end_passes_over_inner_blanks", "A  B  ", "{End}C{Enter}", "A  BC", 13},
    {"del_pulls_the_rest_left", "ABC", "{Del}{Enter}", "BC", 13},
    {"del_in_insert_mode_the_same", "ABC", "{Ins}{Right}{Del}{Enter}", "AC", 13},
    {"del_everything_gives_empty_text", "ABC", "{Del}{Del}{Del}{Enter}", "", 13},
    {"backspace_overwrite_blanks_the_character", "HELLO", "{Right}{Right}{BS}{Enter}", "H LLO", 13},
    {"backspace_insert_removes_the_character", "HELLO", "{Right}{Right}{Ins}{BS}{Enter}", "HLLO", 13},
    {"backspace_after_the_end_rubs_out_the_last", "HELLO", "{End}{BS}{Enter}", "HELL", 13},
    {"backspace_at_the_first_place_ends", "HELLO", "{BS}X", "HELLO", 8},
    {"left_at_the_first_place_ends", "HELLO", "{Left}X", "HELLO", -75},
    {"up_ends", "HELLO", "Z{Up}X", "ZELLO", -72},
    {"down_ends", "HELLO", "{Down}X", "HELLO", -80},
    {"page_up_ends", "HELLO", "{PgUp}X", "HELLO", -73},
    {"function_key_ends", "HELLO", "{F1}X", "HELLO", -59},
    {"f12_ends", "HELLO", "{F12}X", "HELLO", -134},
    {"ctrl_left_ends", "HELLO", "{Ctrl+Left}X", "HELLO", -115},
    {"tab_ends", "HELLO", "{Tab}X", "HELLO", 9},
    {"control_character_ends", "HELLO", "{Ctrl+A}X", "HELLO", 1},
    {"character_255_ends", "HELLO", "{code 255}X", "HELLO", 255},
    {"character_254_is_typed", "HELLO", "{code 254}{Enter}",
     "\xFE"
     "ELLO",
     13},
    {"code_page_character_is_typed", "", "{code 130}{Enter}", "\x82", 13},
    {"long_text_is_cut_to_the_field",
     "0123456789012345678901234567890123456789012345678901234567890123456789", "{Enter}",
     "0123456789012345678901234567890123456789012345678901234567890", 13},
};

class EditorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditorKeys, GiveTheEditedText) {
  const KeyCase& key_case = GetParam();
  const EditRun run = edit(key_case.given, key_case.script);
  // Stops the test here, since reading an empty optional in the next line would be undefined.
  ASSERT_TRUE(run.text.has_value()) << "editing did not end";
  EXPECT_EQ(*run.text, key_case.expected);
  EXPECT_EQ(run.last_key, key_case.expected_last_key);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorKeys, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A field of five characters, columns 10 to 14, where the last place is within reach.
struct ShortFieldCase {
  const char* name;
  const char* given;
  const char* script;
  const char* expected;
  int expected_last_key;
};

// Names the case in test names and failure messages.
void PrintTo(const ShortFieldCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

// Editing ends once the position passes 5, with the key that moved it there as the last key. In
// the second row {End} would go to place 6 but is held at 5; X replaces the O, the position
// becomes 6 and editing ends with 88, so {Enter} is not read. In the third row {End} stands on
// place 5 after ABCD, and E is stored before the move ends editing with 69.
const ShortFieldCase ShortFieldCases[] = {
    {"right_at_the_last_place_ends", "HELLO", "{End}{Right}X", "HELLO", -77},
    {"end_on_a_full_field_stays_on_the_last_place", "HELLO", "{End}X{Enter}", "HELLX", 88},
    {"typing_at_the_last_place_stores_then_ends", "ABCD", "{End}EX", "ABCDE", 69},
    {"insert_loses_the_last_character", "ABCDE", "{Ins}X{Enter}", "XABCD", 13},
    {"backspace_in_insert_mode_fills_the_end", "ABCDE", "{Right}{Ins}{BS}{Enter}", "BCDE", 13},
};

class ShortField : public ::testing::TestWithParam<ShortFieldCase> {};

TEST_P(ShortField, EndsAtItsLastPlace) {
  const ShortFieldCase& key_case = GetParam();
  const EditRun run = edit(key_case.given, key_case.script, 10, 14);
  ASSERT_TRUE(run.text.has_value()) << "editing did not end";
  EXPECT_EQ(*run.text, key_case.expected);
  EXPECT_EQ(run.last_key, key_case.expected_last_key);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortField, ::testing::ValuesIn(ShortFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Editor, StartsUnderTheCursorWhenItStandsInTheField) {
  // Column 12 in a field that starts at column 10 is place 12 - 10 + 1 = 3, so X replaces the C.
  const EditRun run = edit("ABCDE", "X{Enter}", 10, 70, 12);
  ASSERT_TRUE(run.text.has_value());
  EXPECT_EQ(*run.text, "ABXDE");
}

TEST(Editor, StartsAtTheLastPlaceWhenTheCursorStandsRightOfTheField) {
  // Column 75 would be place 66 and is clamped to 61, the field's width. X is stored there and
  // moves the position to 62, which ends editing without an Enter.
  const EditRun run = edit("ABC", "X", 10, 70, 75);
  ASSERT_TRUE(run.text.has_value());
  // Three letters, 57 blanks and the X fill all 61 places; the inner blanks stay because only
  // trailing ones are removed.
  EXPECT_EQ(*run.text, "ABC" + std::string(57, ' ') + "X");
}

TEST(Editor, DrawsTheFieldInTheColoursSetAtTheCall) {
  // {Del} leaves ELLO, then insert mode pushes a and b in front of it. This covers the first
  // drawing of the field and the redrawing of its rest after a deletion and after each insertion.
  const EditRun run = edit("HELLO", "{Del}{Ins}ab{Enter}");
  ASSERT_TRUE(run.text.has_value());
  EXPECT_EQ(*run.text, "abELLO");
  const std::string& row = run.result.text_rows[EDIT_ROW - 1];
  EXPECT_EQ(row.substr(0, 9), std::string(9, ' '));
  // Index 9 is column 10, so these 61 characters are the whole field, including the blanks that
  // pad it to its full width.
  EXPECT_EQ(row.substr(9, 61), "abELLO" + std::string(55, ' '));
  EXPECT_EQ(row.substr(70), std::string(10, ' '));
  for (int column = 10; column <= 70; ++column) {
    // 0x0A is colour 10 on 0, as set before the call. The padding blanks must carry it too, so the
    // check covers every column of the field and not just the text.
    EXPECT_EQ(run.result.attribute_rows[EDIT_ROW - 1][column - 1], 0x0A) << "column " << column;
  }
  // Index 70 is column 71, the first place right of the field; it keeps the screen's 0x07, so the
  // editor did not paint past its right end.
  EXPECT_EQ(run.result.attribute_rows[EDIT_ROW - 1][70], 0x07);
}

TEST(Editor, ShowsTheFieldOnTheCursorsRow) {
  const auto program = [] {
    TextConsole::locate(5, 3);
    std::string text = "ROW FIVE";
    std::int16_t last_key = 0;
    celora::edit_field(text, 4, 20, last_key);
  };
  console::HeadlessOptions options;
  options.script = "{Enter}";
  const auto result = console::testing::run_expecting_end(program, celora::build::FLAVOUR, options,
                                                          console::testing::RETURNED);
  EXPECT_EQ(result.text_rows[4].substr(0, 20), "   ROW FIVE         ");
  EXPECT_EQ(result.text_rows[22], std::string(80, ' '));
}

TEST(Editor, LeavesTheCursorShownWhereEnterFoundIt) {
  const EditRun run = edit("HELLO", "{Right}{Right}{Enter}");
  // No {dump} stands in this script: the last dump is the one taken when the run ends. Two moves
  // right lead to place 3, which is column 10 + 3 - 1 = 12.
  EXPECT_EQ(cursor_line(run.result.dumps.back()), "cursor 23 12 shown");
}

TEST(Editor, LeavesTheCursorHiddenLeftOfTheFieldAfterBackspaceAtTheStart) {
  const EditRun run = edit("HELLO", "{BS}");
  // Backspace moves the cursor to place 0, column 9, and hides it before the editor sees that the
  // position has left the field, so nothing is redrawn or shown again.
  EXPECT_EQ(cursor_line(run.result.dumps.back()), "cursor 23 9 hidden");
}

TEST(Editor, ShowsTheCursorUnderThePositionWhileWaitingForAKey) {
  const EditRun run = edit("HELLO", "ab{dump}{Enter}");
  // The run adds a dump of its own at its end. Two are required so that front() is surely the one
  // taken at the key wait and not the final screen.
  ASSERT_GE(run.result.dumps.size(), 2u);
  EXPECT_EQ(cursor_line(run.result.dumps.front()), "cursor 23 12 shown");
}

TEST(Editor, StartsEveryCallInOverwriteModeWithItsShape) {
  std::string first_text;
  std::string second_text;
  const auto program = [&] {
    TextConsole::locate(EDIT_ROW, 9);
    std::int16_t last_key = 0;
    first_text = "ABC";
    celora::edit_field(first_text, 10, 70, last_key);
    TextConsole::locate(EDIT_ROW, 9);
    second_text = "ABC";
    celora::edit_field(second_text, 10, 70, last_key);
  };
  console::HeadlessOptions options;
  // The first call ends in insert mode; the dump is taken while the second call waits for its first key.
  options.script = "{Ins}X{Enter}{dump}Y{Enter}";
  const console::HeadlessResult result = console::testing::run_expecting_end(
      program, celora::build::FLAVOUR, options, console::testing::RETURNED);
  EXPECT_EQ(first_text, "XABC");
  EXPECT_EQ(second_text, "YBC");
  ASSERT_GE(result.dumps.size(), 2u);
  EXPECT_EQ(shape_line(result.dumps.front()), "shape 6 7");
}

struct ShapeCase {
  const char* name;
  bool monochrome;
  const char* keys;  // typed before the dump
  // Insert mode starts at half the bottom line in whole numbers, 7 / 2 = 3 or 12 / 2 = 6;
  // overwrite mode starts one line above the bottom, 6 or 11.
  const char* shape;
};

// Names the case in test names and failure messages.
void PrintTo(const ShapeCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

// Overwrite mode: the two bottom scan lines; insert mode: the lower half of the character cell. The
// bottom line is 12 on a monochrome display, else 7.
const ShapeCase ShapeCases[] = {
    {"colour_overwrite", false, "", "shape 6 7"},
    {"colour_insert", false, "{Ins}", "shape 3 7"},
    {"colour_ins_twice", false, "{Ins}{Ins}", "shape 6 7"},
    {"monochrome_overwrite", true, "", "shape 11 12"},
    {"monochrome_insert", true, "{Ins}", "shape 6 12"},
    {"monochrome_ins_twice", true, "{Ins}{Ins}", "shape 11 12"},
};

class CursorShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CursorShape, FollowsTheModeAndTheDisplay) {
  const ShapeCase& shape = GetParam();
  const EditRun run = edit("ABC", std::string(shape.keys) + "{dump}{Enter}", 10, 70, 9, shape.monochrome);
  ASSERT_TRUE(run.text.has_value());
  ASSERT_GE(run.result.dumps.size(), 2u);
  EXPECT_EQ(shape_line(run.result.dumps.front()), shape.shape);
  // Enter leaves the shape as it was last set.
  EXPECT_EQ(shape_line(run.result.dumps.back()), shape.shape);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorShape, ::testing::ValuesIn(ShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Editor, AFieldEndingAtTheLastColumnStaysOnItsRow) {
  // {End} goes to place 5, column 80, and E is written in the last column of the screen. The
  // position then becomes 6, which ends editing before the cursor is placed at a column 81.
  const EditRun run = edit("ABCD", "{End}E", 76, 80);
  ASSERT_TRUE(run.text.has_value());
  EXPECT_EQ(*run.text, "ABCDE");
  EXPECT_EQ(run.result.text_rows[EDIT_ROW - 1].substr(75), "ABCDE");
  // The row below must stay blank, since a character wrapped from column 80 would show up there.
  EXPECT_EQ(run.result.text_rows[EDIT_ROW], std::string(80, ' '));
  // Typing hides the cursor, and it is shown again only before the next key wait, which does not
  // come here.
  EXPECT_EQ(cursor_line(run.result.dumps.back()), "cursor 23 80 hidden");
}

}  // namespace
