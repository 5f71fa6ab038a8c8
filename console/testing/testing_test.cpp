// The test kit itself: the dump read back field by field, code page 437 rows, the temporary folder,
// and the run that fails a test that ended another way than it says.
#include "console/testing/testing.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "console/system.h"
#include "console/testing/key_at_work_poll.h"
#include "console/text_console.h"

namespace console::testing {
namespace {

// Checks the kit against real headless runs: a small known screen is drawn, dumped and read back
// through the parsers and the row helpers. The same drawing is then run with wrong ends to see
// that run_expecting_end reports them, and with the right end to see that it passes. The last two
// tests follow a temporary folder past its lifetime and count the polls of a KeyAtWorkPoll.
const std::string Dot = "\xC2\xB7";  // U+00B7, code page 437's 0xFA

HeadlessResult drawn_screen(std::string_view end) {
  HeadlessOptions options;
  options.script = "{dump}";
  return run_expecting_end(
      [] {
        // Foreground 14 on background 1 makes the attribute 1 * 16 + 14 = 0x1E, which ParseDump
        // looks for at row 2, column 3.
        TextConsole::set_colors(14, 1);
        TextConsole::locate(2, 3);
        // B is a hexadecimal digit, so written in one literal it would be taken into the \xFA
        // escape.
        TextConsole::print(std::string("A\xFA") + "B");
        Speaker::beep();
        TextConsole::set_cursor_shape(0, 7);
        TextConsole::locate(4, 5);
        // The script plays while the program waits here. After {dump} it has no keys left, so the
        // run ends as "script" and the entry does not return.
        Keyboard::wait_key();
      },
      Flavour::dos, options, end);
}

TEST(ParseDump, ReadsEveryLineOfADump) {
  const HeadlessResult result = drawn_screen("script");
  // One dump comes from {dump} in the script and one from the end of the run.
  ASSERT_EQ(result.dumps.size(), 2u);
  const Dump running = parse_dump(result.dumps.front());
  EXPECT_EQ(running.end, "running");
  const Dump last = parse_dump(result.dumps.back());
  EXPECT_EQ(last.end, "script");
  // The first 19 characters leave out the milliseconds.
  EXPECT_EQ(last.clock.substr(0, 19), "2000-01-01 12:00:00");
  EXPECT_EQ(last.cursor_row, 4);
  EXPECT_EQ(last.cursor_column, 5);
  EXPECT_TRUE(last.cursor_shown);
  EXPECT_EQ(last.beeps, 1);
  EXPECT_EQ(last.cursor_start_line, 0);
  EXPECT_EQ(last.cursor_end_line, 7);
  ASSERT_EQ(last.text_rows.size(), 25u);
  ASSERT_EQ(last.attribute_rows.size(), 25u);
  EXPECT_EQ(last.text_rows, result.text_rows);
  EXPECT_EQ(last.attribute_rows, result.attribute_rows);
  EXPECT_EQ(screen_attribute(last, 2, 3), 0x1E);
  EXPECT_EQ(parse_dumps(result.dumps.front() + result.dumps.back()).size(), 2u);
}

TEST(ScreenRows, AreCodePage437Bytes) {
  const HeadlessResult result = drawn_screen("script");
  EXPECT_EQ(screen_text(result, 2, 3, 5),
            "A\xFA"
            "B");
  EXPECT_EQ(screen_row(result, 2).size(), 80u);
  EXPECT_EQ(cp437_text("A" + Dot + "\xE2\x82\xAC"), "A\xFA?");  // the euro sign has no byte
  EXPECT_EQ(cp437_text("\x80x"), "?x");                         // a stray continuation byte
}

TEST(RunExpectingEnd, FailsTheTestWhenTheRunEndsAnotherWay) {
  EXPECT_NONFATAL_FAILURE(drawn_screen("program 0"), "ended \"script\"");
  EXPECT_NONFATAL_FAILURE(drawn_screen(RETURNED), "ended \"script\"");
  HeadlessOptions none;
  // The dump of this run reads "program 0" as well; it fails because the entry returned instead of
  // ending the program.
  EXPECT_NONFATAL_FAILURE(run_expecting_end([] {}, Flavour::dos, none, "program 0"), "ended \"returned\"");
  EXPECT_NONFATAL_FAILURE(
      run_expecting_end([] { Process::end(EndKind::quit); }, Flavour::dos, none, RETURNED),
      "ended \"program 0\"");
  EXPECT_NONFATAL_FAILURE(
      run_expecting_end([] { RunError::raise(run_error::OVERFLOW); }, Flavour::dos, none, RETURNED),
      "ended \"failure 6 0\"");
}

TEST(RunExpectingEnd, PassesTheRunThatEndsAsSaid) {
  HeadlessOptions none;
  EXPECT_EQ(run_expecting_end([] {}, Flavour::dos, none, RETURNED).end, "program 0");
  EXPECT_EQ(run_expecting_end([] { Process::end(EndKind::quit); }, Flavour::windows, none, "program 0").end,
            "program 0");
  EXPECT_EQ(drawn_screen("script").end, "script");
}

TEST(TemporaryFolder, HoldsFilesAndGoesWithThem) {
  // Declared outside the block, so that the path can still be checked after the folder object has
  // gone.
  std::filesystem::path kept;
  {
    TemporaryFolder folder;
    kept = folder.path();
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    EXPECT_FALSE(folder.has_file("A.TXT"));
    folder.write_file("SUB/A.TXT", "bytes\r\n");
    EXPECT_TRUE(folder.has_file("SUB/A.TXT"));
    EXPECT_EQ(folder.read_file("SUB/A.TXT"), "bytes\r\n");
    // With no rights on SUB the file inside cannot be removed by an ordinary user until the
    // destructor gives them back.
    std::filesystem::permissions(kept / "SUB", std::filesystem::perms::none);
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(KeyAtWorkPoll, TheKeyComesAtItsPollAfterTheKeysTypedFirst) {
  // Declared before the keys, so it is destroyed after them and the run ends while its folder
  // still exists.
  TemporaryFolder folder;
  KeyAtWorkPoll keys(Flavour::dos, folder.path().string(), 3, extended_key(ext::END), {"/", "C"});
  EXPECT_EQ(Keyboard::wait_key(), "/");
  EXPECT_EQ(Keyboard::wait_key(), "C");
  EXPECT_TRUE(Keyboard::read_key_during_work().empty());
  EXPECT_TRUE(Keyboard::read_key_during_work().empty());
  // Two polls have found nothing and the key is still queued for the third, so it does not count
  // as taken yet.
  EXPECT_FALSE(keys.key_taken());
  EXPECT_EQ(Keyboard::read_key_during_work(), extended_key(ext::END));
  EXPECT_TRUE(keys.key_taken());
}

}  // namespace
}  // namespace console::testing
