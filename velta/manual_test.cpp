// The F1 help end to end: the manual's pages of 23 lines under "HELP", the key waits between them, a
// manual of exactly one page, a line longer than the screen, and a missing manual.
#include "velta/manual.h"

#include <gtest/gtest.h>

#include <string>

#include "velta/test_support.h"

namespace velta {
namespace {

using console::testing::parse_dump;
using console::testing::TemporaryFolder;
using testing::attributes_are;
using testing::HIGHLIGHT;
using testing::run_main_loop;
using testing::screen_row;
using testing::screen_text;

std::string row_of(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

std::string manual_of(int lines) {
  std::string text;
  for (int line = 1; line <= lines; ++line) text += "Line " + std::to_string(line) + "\r\n";
  return text;
}

console::HeadlessOptions in_folder(const TemporaryFolder& folder) {
  console::HeadlessOptions options;
  options.directory = folder.path().string();
  return options;
}

// The page shows lines first..last from row 2 and blank rows after them, under "HELP".
void expect_page(const console::testing::Dump& page, int first, int last) {
  EXPECT_EQ(screen_row(page, 1), row_of(std::string(73, ' ') + "HELP"));
  EXPECT_TRUE(attributes_are(page, 1, 74, 77, HIGHLIGHT));
  for (int row = 2; row <= 24; ++row) {
    const int line = first + row - 2;
    EXPECT_EQ(screen_row(page, row), row_of(line <= last ? "Line " + std::to_string(line) : "")) << row;
  }
}

TEST(Manual, FiftyLinesArePagesOf23And23And4EachFollowedByAKey) {
  TemporaryFolder folder;
  folder.write_file("VELTA.MAN", manual_of(50));
  const console::HeadlessResult result =
      run_main_loop([] {}, "{F1}{dump}x{dump}x{dump}x", "script", in_folder(folder));
  ASSERT_EQ(result.dumps.size(), 4U);
  expect_page(parse_dump(result.dumps[0]), 1, 23);
  expect_page(parse_dump(result.dumps[1]), 24, 46);
  expect_page(parse_dump(result.dumps[2]), 47, 50);
  // The worksheet again, the cursor hidden.
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
  EXPECT_EQ(screen_text(result, 3, 12, 12), "A");
  EXPECT_FALSE(parse_dump(result.dumps[3]).cursor_shown);
}

TEST(Manual, ExactlyOnePageGivesASecondEmptyPage) {
  TemporaryFolder folder;
  folder.write_file("VELTA.MAN", manual_of(23));
  const console::HeadlessResult result =
      run_main_loop([] {}, "{F1}{dump}x{dump}x", "script", in_folder(folder));
  ASSERT_EQ(result.dumps.size(), 3U);
  expect_page(parse_dump(result.dumps[0]), 1, 23);
  expect_page(parse_dump(result.dumps[1]), 24, 23);
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
}

TEST(Manual, ALongLineRunsIntoTheNextRowWhichTheNextLineOverwrites) {
  TemporaryFolder folder;
  folder.write_file("VELTA.MAN", std::string(100, 'x') + "\r\nshort\r\n");
  const console::HeadlessResult result = run_main_loop([] {}, "{F1}{dump}x", "script", in_folder(folder));
  const console::testing::Dump page = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(page, 2), std::string(80, 'x'));
  EXPECT_EQ(screen_row(page, 3), row_of("short" + std::string(15, 'x')));
}

TEST(Manual, AMissingManualIsReportedAndTheWorksheetComesBack) {
  TemporaryFolder folder;
  const console::HeadlessResult result = run_main_loop([] {}, "{F1}{dump}x", "script", in_folder(folder));
  // The message goes over row 1, where "READY" still stands: the failure came before the help page.
  const std::string message = "ERROR 53 IN LINE 21570   PRESS ANY KEY TO CONTINUE";
  EXPECT_EQ(screen_row(parse_dump(result.dumps.front()), 1),
            message + std::string(73 - message.size(), ' ') + "READY  ");
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
  EXPECT_EQ(screen_text(result, 3, 12, 12), "A");
}

}  // namespace
}  // namespace velta
