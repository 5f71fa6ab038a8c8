// The Print menu end to end: the printed lines as the cells are drawn, the form feed after each Go,
// Setup's condensed print and wider lines, the menu that stays open until Quit, and a printer that
// fails while Go prints.
#include "velta/printing.h"

#include <gtest/gtest.h>

#include <string>

#include "velta/test_support.h"

namespace velta {
namespace {

using testing::put_value;
using testing::run_main_loop;
using testing::screen_text;

const std::string LINE_END = "\r\n";
const std::string FORM_FEED = "\f" + LINE_END;

void north_and_south() {
  put_value(1, 1, "\"North");
  put_value(1, 2, "\"South");
  put_value(2, 1, "5");
  put_value(2, 2, "6");
}

// The run's printout (the printer's sink is LPT1.PRN in the run's folder).
class Printing : public ::testing::Test {
 protected:
  console::HeadlessResult run(const std::function<void()>& prepare, const std::string& keys,
                              std::string_view end = "script") {
    console::HeadlessOptions options;
    options.directory = folder_.path().string();
    return run_main_loop(prepare, keys, end, options);
  }
  std::string printout() const { return folder_.read_file("LPT1.PRN"); }

  console::testing::TemporaryFolder folder_;
};

TEST_F(Printing, GoPrintsTheRangeAsItsCellsAreDrawnThenAFormFeed) {
  const console::HeadlessResult result = run(north_and_south, "/P{dump}R{dump}A1,C2{Enter}{dump}GQ");
  const console::testing::Dump menu = console::testing::parse_dump(result.dumps[0]);
  EXPECT_EQ(screen_text(menu, 1, 1, 20), "Range Setup Go Quit ");
  EXPECT_EQ(screen_text(menu, 1, 74, 77), "MENU");
  EXPECT_EQ(screen_text(menu, 2, 1, 37), "Enter First Letter of Function Above ");
  EXPECT_EQ(screen_text(console::testing::parse_dump(result.dumps[1]), 2, 1, 30),
            "What is the range to print :  ");
  // After Range the menu is shown again.
  EXPECT_EQ(screen_text(console::testing::parse_dump(result.dumps[2]), 1, 1, 20), "Range Setup Go Quit ");
  EXPECT_EQ(printout(), "North         5.000           " + LINE_END + "South         6.000           " +
                            LINE_END + FORM_FEED);
  EXPECT_EQ(print_first_column, 1);
  EXPECT_EQ(print_last_row, 2);
}

TEST_F(Printing, EachGoPrintsAgainAndEscRepeatsTheLastItem) {
  run(north_and_south, "/PRA1,A1{Enter}GG{Esc}Q");
  const std::string once = "North     " + LINE_END + FORM_FEED;
  EXPECT_EQ(printout(), once + once + once);
}

TEST_F(Printing, EscOnTheFirstRoundDoesNothing) {
  const console::HeadlessResult result = run(north_and_south, "/P{Esc}{dump}Q");
  EXPECT_EQ(screen_text(console::testing::parse_dump(result.dumps[0]), 1, 1, 20), "Range Setup Go Quit ");
  EXPECT_FALSE(folder_.has_file("LPT1.PRN"));
}

TEST_F(Printing, FormatsAndWidthsPrintAsOnTheScreen) {
  run(
      [] {
        north_and_south();
        value_table[3].format_code = format::DOLLAR;  // B1
        column_widths[2] = 7;
        put_value(3, 1, "\"Longer than ten");
      },
      "/PRB1,C1{Enter}GQ");
  EXPECT_EQ(printout(), "$ 5.00Longer tha" + LINE_END + FORM_FEED);  // the Dollar picture is one narrower
}

TEST_F(Printing, GoBeforeAnyRangePrintsAnEmptyLineAndTheFormFeed) {
  run(north_and_south, "/PGQ");
  EXPECT_EQ(printout(), LINE_END + FORM_FEED);
  // A first row after the last prints the form feed only.
  run(north_and_south, "/PRA2,A1{Enter}GQ");
  EXPECT_EQ(printout(), LINE_END + FORM_FEED + FORM_FEED);
}

TEST_F(Printing, SetupSendsCondensedPrintAndWidensTheLine) {
  // Nine columns of 10: without Setup the printer breaks the line after 80 characters.
  const auto nine_columns = [] {
    for (std::int16_t column = 1; column <= 9; ++column) put_value(column, 1, "\"X");
  };
  const std::string cells =
      "X         X         X         X         X         X         X         X         ";
  run(nine_columns, "/PRA1,I1{Enter}GQ");
  EXPECT_EQ(printout(), cells + LINE_END + "X         " + LINE_END + FORM_FEED);
  std::filesystem::remove(folder_.path() / "LPT1.PRN");
  run(nine_columns, "/PSRA1,I1{Enter}GQ");
  EXPECT_EQ(printout(), "\x0f" + cells + "X         " + LINE_END + FORM_FEED);
}

TEST_F(Printing, EraseBringsThePrinterBackToEightyColumns) {
  // Setup widens the printer line; Erase puts everything back as a fresh start has it, the line width
  // too, so nine 10-wide cells are broken after 80 characters again.
  std::string labels;
  for (int column = 1; column <= 9; ++column) labels += "\"X{Enter}{Right}";
  console::HeadlessOptions options;
  options.directory = folder_.path().string();
  const console::HeadlessResult result =
      testing::run_velta("{Enter}/PSQ/EY{Enter}" + labels + "/PRA1,I1{Enter}GQ", "script", options);
  const std::string cells =
      "X         X         X         X         X         X         X         X         ";
  EXPECT_EQ(printout(), "\x0f" + cells + LINE_END + "X         " + LINE_END + FORM_FEED);
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
  EXPECT_EQ(screen_text(result, 4, 7, 16), "X         ");
}

TEST_F(Printing, QuitBringsTheCursorHome) {
  const console::HeadlessResult result = run(north_and_south, "{F5}C10{Enter}/PQ");
  EXPECT_EQ(cursor_column, 1);
  EXPECT_EQ(cursor_row, 1);
  EXPECT_EQ(window_left, 1);
  EXPECT_EQ(window_top, 1);
  EXPECT_FALSE(print_menu_quit);
  EXPECT_EQ(screen_text(result, 4, 7, 16), "North     ");
  EXPECT_TRUE(testing::attributes_are(result, 4, 7, 16, testing::HIGHLIGHT));
}

TEST_F(Printing, APrinterFailureEndsGoAndTheScreenIsDrawnAgain) {
  console::HeadlessOptions options;
  options.directory = folder_.path().string();
  options.environment = {{"CONSOLE_LPT1", (folder_.path() / "no such folder" / "printer").string()}};
  const console::HeadlessResult result =
      run_main_loop(north_and_south, "{Right}/PRB1,B1{Enter}G{dump}k", "script", options);
  const std::string message = "ERROR 25 IN LINE 32890   PRESS ANY KEY TO CONTINUE";
  EXPECT_EQ(
      screen_text(console::testing::parse_dump(result.dumps[0]), 1, 1, static_cast<int>(message.size())),
      message);
  EXPECT_FALSE(printing_to_printer);
  EXPECT_EQ(window_left, 1);
  EXPECT_EQ(cursor_column, 1);
  EXPECT_EQ(screen_text(result, 4, 7, 26), "North         5.000 ");
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
}

}  // namespace
}  // namespace velta
