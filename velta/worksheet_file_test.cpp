// The worksheet file byte for byte: the four sections as fixtures, round trips, a load over a larger
// worksheet, and the files that fail part way (with the statement each failure carries); Save through
// the File menu, and the file commands after one that failed.
#include "velta/worksheet_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"
#include "velta/state.h"
#include "velta/test_support.h"

namespace velta {
namespace {

namespace fs = std::filesystem;

using Folder = console::testing::TemporaryFolder;
using console::testing::FileSizeLimit;

// The tables as the restart leaves them: end markers in slot 1, General with 3 decimals in every value
// slot, every width 10.
void empty_worksheet() {
  reset_program_state();
  for (ValueEntry& entry : value_table) {
    entry.format_code = format::GENERAL;
    entry.decimals = DEFAULT_DECIMALS;
  }
  column_widths.fill(DEFAULT_COLUMN_WIDTH);
  formula_table[1].column = formula_table[1].row = TABLE_END_MARK;
  value_table[1].column = value_table[1].row = TABLE_END_MARK;
}

// Writes slots in order and moves the end marker behind them (a well-formed table).
void set_values(const std::vector<ValueEntry>& entries) {
  std::size_t slot = 1;
  for (const ValueEntry& entry : entries) value_table[slot++] = entry;
  value_table[slot].column = value_table[slot].row = TABLE_END_MARK;
  value_table[slot].text.clear();
  value_count = static_cast<int>(entries.size());
}

void set_formulas(const std::vector<FormulaEntry>& entries) {
  std::size_t slot = 1;
  for (const FormulaEntry& entry : entries) formula_table[slot++] = entry;
  formula_table[slot] = FormulaEntry{TABLE_END_MARK, TABLE_END_MARK, ""};
  formula_count = static_cast<int>(entries.size());
}

// Runs the body as the program in the folder; it must run to its end: a RunError that it lets out
// ends the run, and the test fails.
void run_in(const Folder& folder, const std::function<void()>& body) {
  console::HeadlessOptions options;
  options.directory = folder.path().string();
  console::testing::run_expecting_end(body, console::Flavour::dos, options, console::testing::RETURNED);
}

// The RunError that the body raises when run as the program in the folder (which then runs to its
// end), or none.
std::optional<console::RunError> failure_in(const Folder& folder, const std::function<void()>& body) {
  std::optional<console::RunError> failure;
  run_in(folder, [&] {
    try {
      body();
    } catch (const console::RunError& error) {
      failure = error;
    }
  });
  return failure;
}

std::string default_widths() {
  std::string lines;
  for (int column = 1; column <= SAVED_WIDTHS; ++column) lines += " 10 \r\n";
  return lines;
}

const std::string EMPTY_WORKSHEET =
    " 999 , 999 \r\n\r\n"
    " 999 , 999 \r\n\r\n 2 , 3 \r\n"
    " 0 , 0 \r\n\r\n" +
    default_widths();

TEST(WorksheetFile, AnEmptyWorksheetIsTheMarkersAnEmptyNameAndTheWidths) {
  Folder folder;
  run_in(folder, [] {
    empty_worksheet();
    write_worksheet_file("EMPTY.WKS");
  });
  EXPECT_EQ(folder.read_file("EMPTY.WKS"), EMPTY_WORKSHEET);
}

TEST(WorksheetFile, OneValueInA1) {
  Folder folder;
  run_in(folder, [] {
    empty_worksheet();
    set_values({{1, 1, "5", format::GENERAL, 3}});
    write_worksheet_file("FIVE.WKS");
  });
  EXPECT_EQ(folder.read_file("FIVE.WKS"),
            " 999 , 999 \r\n\r\n"
            " 1 , 1 \r\n5\r\n 2 , 3 \r\n"
            " 999 , 999 \r\n\r\n 2 , 3 \r\n"
            " 0 , 0 \r\n\r\n" +
                default_widths());
}

// Formulas, a label with its quote, formats, names, a negative width and the marker's own format.
TEST(WorksheetFile, EverySectionAsItStands) {
  Folder folder;
  run_in(folder, [] {
    empty_worksheet();
    set_formulas({{1, 2, "A1*2"}, {3, 12, "@SUM(A1.A2)+TAX"}});
    set_values({{1, 1, "\"Total", format::GENERAL, 3},
                {1, 2, "-6", format::DOLLAR, 2},
                {3, 12, ".25", format::PERCENT, 0}});
    value_table[4].format_code = format::COMMA;  // the end marker's slot keeps its own format
    value_table[4].decimals = 5;
    name_table[1] = {"TAX", 3, 12};
    name_table[2] = {"\\A", 1, 1};
    column_widths[1] = -5;
    column_widths[100] = 12;
    column_widths[101] = 30;  // past the saved widths: not in the file
    write_worksheet_file("ALL.WKS");
  });
  std::string widths = "-5 \r\n";
  for (int column = 2; column < SAVED_WIDTHS; ++column) widths += " 10 \r\n";
  widths += " 12 \r\n";
  EXPECT_EQ(folder.read_file("ALL.WKS"),
            " 1 , 2 \r\nA1*2\r\n"
            " 3 , 12 \r\n@SUM(A1.A2)+TAX\r\n"
            " 999 , 999 \r\n\r\n"
            " 1 , 1 \r\n\"Total\r\n 2 , 3 \r\n"
            " 1 , 2 \r\n-6\r\n 1 , 2 \r\n"
            " 3 , 12 \r\n.25\r\n 3 , 0 \r\n"
            " 999 , 999 \r\n\r\n 4 , 5 \r\n"
            " 3 , 12 \r\nTAX\r\n"
            " 1 , 1 \r\n\\A\r\n"
            " 0 , 0 \r\n\r\n" +
                widths);
}

TEST(WorksheetFile, AFullNameListGetsAnEmptyEntryAfterItAndComesBack) {
  Folder folder;
  run_in(folder, [] {
    empty_worksheet();
    for (int slot = 1; slot <= MAX_NAMES; ++slot) {
      name_table[static_cast<std::size_t>(slot)] = {"N" + std::to_string(slot),
                                                    static_cast<std::int16_t>(slot), 7};
    }
    write_worksheet_file("NAMES.WKS");
  });
  const std::string bytes = folder.read_file("NAMES.WKS");
  const std::string names_end = " 10 , 7 \r\nN10\r\n 0 , 0 \r\n\r\n";
  EXPECT_NE(bytes.find(names_end + " 10 \r\n"), std::string::npos);
  run_in(folder, [] {
    empty_worksheet();
    read_worksheet_file("NAMES.WKS");
    for (int slot = 1; slot <= MAX_NAMES; ++slot) {
      EXPECT_EQ(name_table[static_cast<std::size_t>(slot)].name, "N" + std::to_string(slot));
      EXPECT_EQ(name_table[static_cast<std::size_t>(slot)].column, slot);
    }
  });
}

// Save, a fresh start, Load: the same tables, and a second save writes the same bytes.
TEST(WorksheetFile, RoundTrip) {
  Folder folder;
  run_in(folder, [] {
    empty_worksheet();
    set_formulas({{2, 1, "A1+1"}});
    set_values({{1, 1, "3", format::GENERAL, 3}, {2, 1, "4", format::COMMA, 1}, {5, 999, "\"x y, z", 0, -2}});
    name_table[1] = {"\\M", 1, 1};
    column_widths[7] = 3;
    write_worksheet_file("TRIP.WKS");
  });
  run_in(folder, [] {
    empty_worksheet();
    read_worksheet_file("TRIP.WKS");
    EXPECT_EQ(formula_count, 1);
    EXPECT_EQ(value_count, 3);
    EXPECT_EQ(formula_table[1].text, "A1+1");
    EXPECT_EQ(formula_table[2].column, TABLE_END_MARK);
    EXPECT_EQ(value_table[3].text, "\"x y, z");
    EXPECT_EQ(value_table[3].row, 999);
    EXPECT_EQ(value_table[3].format_code, 0);
    EXPECT_EQ(value_table[3].decimals, -2);
    EXPECT_EQ(value_table[2].format_code, format::COMMA);
    EXPECT_EQ(name_table[1].name, "\\M");
    EXPECT_TRUE(name_table[2].name.empty());
    EXPECT_EQ(column_widths[7], 3);
    write_worksheet_file("AGAIN.WKS");
  });
  EXPECT_EQ(folder.read_file("AGAIN.WKS"), folder.read_file("TRIP.WKS"));
}

TEST(WorksheetFile, ALoadOverALargerWorksheetLeavesItsLaterSlots) {
  Folder folder;
  run_in(folder, [] {
    empty_worksheet();
    set_formulas({{1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"}});
    write_worksheet_file("SMALL.WKS");
  });
  run_in(folder, [] {
    empty_worksheet();
    std::vector<FormulaEntry> ten;
    for (std::int16_t row = 1; row <= 10; ++row) ten.push_back({2, row, "OLD" + std::to_string(row)});
    set_formulas(ten);
    name_table[1] = {"OLD", 1, 1};
    name_table[2] = {"STALE", 2, 2};
    read_worksheet_file("SMALL.WKS");
    EXPECT_EQ(formula_count, 3);
    EXPECT_EQ(formula_table[4].column, TABLE_END_MARK);
    for (std::size_t slot = 5; slot <= 10; ++slot)
      EXPECT_EQ(formula_table[slot].text, "OLD" + std::to_string(slot));
    EXPECT_EQ(formula_table[11].column, TABLE_END_MARK);  // the old marker stays behind the new one
    EXPECT_TRUE(name_table[1].name.empty());              // the loaded list is empty ...
    EXPECT_EQ(name_table[2].name, "STALE");               // ... and the slot after it keeps its name
  });
}

TEST(WorksheetFile, ItemsAreReadAsNumbersThatAreNotChecked) {
  Folder folder;
  folder.write_file("ODD.WKS",
                    "1,2\r\n=A1\r\n"  // numbers without blanks
                    "X , 4\r\n\r\n"   // a text where a number stands reads 0
                    "999,999\r\n\r\n"
                    "  7 ,  -3  \r\nlabel\r\n 9 , 300 \r\n"
                    "999 , 999\r\ntext of the marker\r\n 2 , 3 \r\n"
                    "0,0\r\n\r\n" +
                        default_widths() + "anything after the widths\r\n");
  run_in(folder, [] {
    empty_worksheet();
    read_worksheet_file("ODD.WKS");
    EXPECT_EQ(formula_count, 2);
    EXPECT_EQ(formula_table[1].text, "=A1");
    EXPECT_EQ(formula_table[2].column, 0);
    EXPECT_EQ(formula_table[2].row, 4);
    EXPECT_EQ(value_count, 1);
    EXPECT_EQ(value_table[1].row, -3);
    EXPECT_EQ(value_table[1].decimals, 300);
    EXPECT_EQ(value_table[2].text, "text of the marker");
  });
}

struct FailedLoad {
  const char* name;
  std::string bytes;
  int number;
  int place;
};

// A case shows by its name, in test names and failures.
void PrintTo(const FailedLoad& load, std::ostream* out) {
  *out << load.name;
}

class FailingLoad : public ::testing::TestWithParam<FailedLoad> {};

// A file that fails part way: the failure and its statement; what was read stays, each cell table
// ended by a marker right after its last entry.
TEST_P(FailingLoad, KeepsWhatWasReadWithTheTablesEnded) {
  Folder folder;
  folder.write_file("BAD.WKS", GetParam().bytes);
  run_in(folder, [] {
    empty_worksheet();
    std::vector<FormulaEntry> old;
    for (std::int16_t row = 1; row <= 5; ++row) old.push_back({9, row, "OLD"});
    set_formulas(old);
    const std::optional<console::RunError> failure = [] {
      try {
        read_worksheet_file("BAD.WKS");
      } catch (const console::RunError& error) {
        return std::optional<console::RunError>(error);
      }
      return std::optional<console::RunError>();
    }();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->number, GetParam().number);
    EXPECT_EQ(failure->place, GetParam().place);
    const auto marker_at = [](std::size_t slot) {
      return formula_table[slot].column == TABLE_END_MARK && formula_table[slot].row == TABLE_END_MARK;
    };
    EXPECT_TRUE(marker_at(static_cast<std::size_t>(formula_count) + 1)) << formula_count;
    const ValueEntry& value_end = value_table[static_cast<std::size_t>(value_count) + 1];
    EXPECT_TRUE(value_end.column == TABLE_END_MARK && value_end.row == TABLE_END_MARK) << value_count;
  });
}

std::string ten_formulas() {
  std::string lines;
  for (int row = 1; row <= 10; ++row) lines += " 1 , " + std::to_string(row) + " \r\nF\r\n";
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailingLoad,
    ::testing::Values(
        FailedLoad{"EmptyFile", "", 62, 24370},
        FailedLoad{"EndsBeforeAFormulaText", " 1 , 1 \r\nA1\r\n 1 , 2 \r\n", 62, 24410},
        FailedLoad{"FormulaRowBeyond16Bits", ten_formulas() + " 1 , 40000 \r\n", 6, 24370},
        FailedLoad{"EndsBeforeAValueFormat", " 999 , 999 \r\n\r\n 1 , 1 \r\n5\r\n", 62, 24730},
        FailedLoad{"ValueFormatBeyond16Bits", " 999 , 999 \r\n\r\n 1 , 1 \r\n5\r\n 1 , 99999 \r\n", 6, 24730},
        FailedLoad{"EndsBeforeANameText", " 999 , 999 \r\n\r\n 999 , 999 \r\n\r\n 2 , 3 \r\n 1 , 1 \r\n", 62,
                   25010},
        FailedLoad{"EndsInTheWidths", EMPTY_WORKSHEET.substr(0, EMPTY_WORKSHEET.size() - 6), 62, 25130},
        FailedLoad{"CtrlZEndsTheFile", "\x1a 999 , 999 \r\n", 62, 24370}),
    console::testing::CaseName{});

TEST(WorksheetFile, ASectionLongerThanTheTableIsRefusedWithTheMarkerKept) {
  Folder folder;
  std::string lines;
  for (int row = 1; row <= MAX_FORMULAS; ++row) lines += " 1 , " + std::to_string(row) + " \r\nF\r\n";
  folder.write_file("LONG.WKS", lines);
  const std::optional<console::RunError> failure = failure_in(folder, [] {
    empty_worksheet();
    read_worksheet_file("LONG.WKS");
  });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->number, 9);
  EXPECT_EQ(failure->place, 24370);
  run_in(folder, [] {
    empty_worksheet();
    try {
      read_worksheet_file("LONG.WKS");
    } catch (const console::RunError&) {
    }
    EXPECT_EQ(formula_count, MAX_FORMULAS - 1);
    EXPECT_EQ(formula_table[MAX_FORMULAS].column, TABLE_END_MARK);
    EXPECT_EQ(formula_table[MAX_FORMULAS].row, TABLE_END_MARK);
  });
}

TEST(WorksheetFile, ASaveThatFailsKeepsThePreviousFile) {
  Folder folder;
  folder.write_file("KEEP.WKS", "the previous worksheet");
  std::optional<console::RunError> failure;
  {
    const FileSizeLimit limit(4096);
    failure = failure_in(folder, [] {
      empty_worksheet();
      std::vector<ValueEntry> many;
      for (std::int16_t row = 1; row <= 1000; ++row) many.push_back({1, row, std::string(20, 'x'), 2, 3});
      set_values(many);
      write_worksheet_file("KEEP.WKS");
    });
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_GE(failure->place, 22930);
  EXPECT_LE(failure->place, 23690);
  EXPECT_EQ(folder.read_file("KEEP.WKS"), "the previous worksheet");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1U);  // nothing left beside it
}

// --- Save through the File menu, and file commands after a failure -----------------------------------

using console::testing::parse_dump;
using testing::run_main_loop;
using testing::screen_row;

std::string row_of(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

console::HeadlessOptions in_folder(const Folder& folder) {
  console::HeadlessOptions options;
  options.directory = folder.path().string();
  return options;
}

const std::string ERASE_FIELD =
    "{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}";  // more than any name here

TEST(SaveCommand, OffersTheFileNameAndWritesTheWorksheet) {
  Folder folder;
  const console::HeadlessResult result =
      run_main_loop([] {}, "/FS{dump}{Enter}", "script", in_folder(folder));
  const console::testing::Dump question = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(question, 1), row_of("NONAME.WKS"));
  EXPECT_EQ(screen_row(question, 2), row_of("Enter the filename above : "));
  EXPECT_EQ(folder.read_file("NONAME.WKS"), EMPTY_WORKSHEET);
  EXPECT_EQ(screen_row(result, 1), row_of(std::string(73, ' ') + "READY"));
  EXPECT_EQ(screen_row(result, 2), row_of("A 1:"));
}

TEST(SaveCommand, AddsTheExtensionUnlessTheNameEndsInItAndReplacesAFileWithoutAsking) {
  Folder folder;
  folder.write_file("BUDGET.WKS", "an older worksheet");
  run_main_loop([] { testing::put_value(1, 1, "5"); },
                "/FS" + ERASE_FIELD + "BUDGET{Enter}/FS" + ERASE_FIELD + "budget.wks{Enter}/FS" +
                    ERASE_FIELD + "PLAN.WKS{Enter}",
                "script", in_folder(folder));
  const std::string five =
      " 999 , 999 \r\n\r\n 1 , 1 \r\n5\r\n 2 , 3 \r\n 999 , 999 \r\n\r\n 2 , 3 \r\n 0 , 0 \r\n\r\n" +
      default_widths();
  EXPECT_EQ(folder.read_file("BUDGET.WKS"), five);
  EXPECT_EQ(folder.read_file("budget.wks.WKS"), five);
  EXPECT_EQ(folder.read_file("PLAN.WKS"), five);
  EXPECT_EQ(current_file_name, "PLAN.WKS");
}

// An empty answer gives the name ".WKS", which no file may have: the failure is reported, and the
// next Save works.
TEST(SaveCommand, ANameTheSystemRefusesIsReported) {
  Folder folder;
  const console::HeadlessResult result = run_main_loop(
      [] {}, "/FS" + ERASE_FIELD + "{Enter}{dump}x/FS{BS}{BS}{BS}{BS}OK{Enter}", "script", in_folder(folder));
  EXPECT_EQ(screen_row(parse_dump(result.dumps.front()), 1),
            row_of("ERROR 64 IN LINE 22770   PRESS ANY KEY TO CONTINUE"));
  EXPECT_TRUE(folder.has_file("OK.WKS"));
  EXPECT_EQ(current_file_name, "OK.WKS");
}

// A Load that fails part way leaves its file open no longer: Save, Load and F1 work after it.
TEST(FileCommands, WorkAfterALoadThatFailed) {
  Folder folder;
  folder.write_file("BAD.WKS", " 1 , 1 \r\nA1\r\n");
  folder.write_file("VELTA.MAN", "The manual\r\n");
  const console::HeadlessResult result = run_main_loop(
      [] {}, "/FL{Enter}{dump}x/FS{Enter}{dump}{F1}{dump}x/FL{Enter}{dump}x", "script", in_folder(folder));
  ASSERT_EQ(result.dumps.size(), 5U);
  EXPECT_EQ(screen_row(parse_dump(result.dumps[0]), 1),
            row_of("ERROR 62 IN LINE 24370   PRESS ANY KEY TO CONTINUE"));
  // Save writes what the failed load had read: the formula of A1 and the end marker after it.
  EXPECT_EQ(screen_row(parse_dump(result.dumps[1]), 1), row_of(std::string(73, ' ') + "READY"));
  EXPECT_EQ(folder.read_file("BAD.WKS").substr(0, 29), " 1 , 1 \r\nA1\r\n 999 , 999 \r\n\r\n ");
  EXPECT_EQ(screen_row(parse_dump(result.dumps[2]), 2), row_of("The manual"));
  // The saved file loads whole now.
  EXPECT_EQ(screen_row(parse_dump(result.dumps[3]), 1), row_of(std::string(73, ' ') + "READY"));
  EXPECT_EQ(formula_count, 1);
}

// Values, a label, a formula, a name and a width saved through the menu, Erase, and Load: the same
// worksheet on the screen.
TEST(FileCommands, AWorksheetRoundTripsThroughTheMenus) {
  Folder folder;
  const console::HeadlessResult result = testing::run_velta(
      "{Enter}12.5{Enter}{Right}Total{Enter}{Down}=A1*2{Enter}/W14{Enter}"
      "/NCA1{Enter}BASE{Enter}/FS" +
          ERASE_FIELD +
          "ROUND{Enter}{dump}"
          "/EY{Enter}{dump}/FL{Enter}{dump}",
      "script", in_folder(folder));
  ASSERT_EQ(result.dumps.size(), 4U);
  const console::testing::Dump saved = parse_dump(result.dumps[0]);
  const console::testing::Dump erased = parse_dump(result.dumps[1]);
  const console::testing::Dump loaded = parse_dump(result.dumps[2]);
  EXPECT_NE(screen_row(erased, 5), screen_row(saved, 5));
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(screen_row(loaded, row), screen_row(saved, row)) << row;
  EXPECT_EQ(current_file_name, "ROUND.WKS");
  EXPECT_EQ(name_table[1].name, "BASE");
  EXPECT_EQ(column_widths[2], 14);
}

}  // namespace
}  // namespace velta
