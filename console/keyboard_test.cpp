// The keyboard model: the scan-code latch (press, added release, consumed keys never reported, held
// keys), the buffer with function-key texts, wait_char's two halves, and the virtual Caps Lock.
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/internal/keyboard_model.h"
#include "console/internal/test_backend.h"
#include "console/system.h"
#include "console/system_clock.h"
#include "console/testing/heap_meter.h"
#include "console/text_console.h"

namespace console {
namespace {

using detail::scan_code_of_key;
using testing::press;
using testing::release;
using testing::ScopedRun;
using testing::TestBackend;

// Checks how Keyboard turns the key events of a scripted backend into scan codes, buffered keys
// and waits. Tests load batches, of which one look at the backend takes the next, then call
// Keyboard and compare the results; timeouts records the wait each look asked for. Scan-code polls
// and buffer reads share those looks, so the order of calls decides which batch a call sees. A
// separate table test covers the mapping from keys to make codes.
class KeyboardTest : public ::testing::Test {
 protected:
  TestBackend backend;
  // Declared after backend, whose address it takes: members are built in this order and destroyed
  // in reverse, so the backend outlives the run.
  ScopedRun run{Flavour::dos, &backend};
};

constexpr int RIGHT_SCAN = scan::RIGHT;
const KeyCode RIGHT = extended_key(ext::RIGHT);

TEST_F(KeyboardTest, PressThenTheAddedReleaseThenTheSameCodeAgain) {
  // Without a second argument, press stands for a source that reports no releases, so the model
  // adds one: 77, then 77 + 128 = 205, then 205 again while nothing new arrives.
  backend.batches = {{press(RIGHT)}};
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN);
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN + scan::RELEASE);
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN + scan::RELEASE);
}

TEST_F(KeyboardTest, StartsAtZero) {
  EXPECT_EQ(Keyboard::last_scan_code(), 0);
}

TEST_F(KeyboardTest, AHeldKeyRepeatsUntilItsRelease) {
  // A source that reports its own releases (a window, a scripted hold).
  backend.batches = {{press(RIGHT, false)}, {}, {}, {release(RIGHT_SCAN)}};
  // The empty second and third batches bring no added release, because the false switched it off;
  // only the fourth batch turns 77 into 205.
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN);
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN);
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN);
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN + scan::RELEASE);
}

TEST_F(KeyboardTest, TheNewestEventWinsAndOlderOnesAreNotKept) {
  backend.batches = {{press("a"), press("b")}};
  EXPECT_EQ(Keyboard::last_scan_code(), scan_code_of_key("b"));
  EXPECT_EQ(Keyboard::last_scan_code(), scan_code_of_key("b") + scan::RELEASE);
  // Both keys are still in the buffer for the program.
  EXPECT_EQ(Keyboard::read_key(), "a");
  EXPECT_EQ(Keyboard::read_key(), "b");
}

TEST_F(KeyboardTest, QuickTapsBetweenTwoPollsAreEachSeenAndTheirReleasesAfter) {
  // A window's presses and releases, all of them arrived while the program was busy.
  const int a = scan_code_of_key("a");
  const int b = scan_code_of_key("b");
  backend.batches = {{press("a", false), release(a), press("b", false), release(b)}};
  EXPECT_EQ(Keyboard::last_scan_code(), a);
  EXPECT_EQ(Keyboard::last_scan_code(), a + scan::RELEASE);
  EXPECT_EQ(Keyboard::last_scan_code(), b);
  EXPECT_EQ(Keyboard::last_scan_code(), b + scan::RELEASE);
  EXPECT_EQ(Keyboard::last_scan_code(), b + scan::RELEASE);
  // A held key's repeats go with its press; a key still held when the poll comes is reported as held.
  backend.batches = {{press(RIGHT, false), press(RIGHT, false), release(RIGHT_SCAN), press("a", false)}};
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN);
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN + scan::RELEASE);
  EXPECT_EQ(Keyboard::last_scan_code(), a);
  EXPECT_EQ(Keyboard::last_scan_code(), a);
}

TEST_F(KeyboardTest, AKeyConsumedBeforeAPollIsNeverReported) {
  backend.batches = {{press(RIGHT)}, {press("x")}};
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN);
  // A prompt reads the next key before the main loop polls again.
  EXPECT_EQ(Keyboard::read_key(), RIGHT);  // dropped by the poll's read, as the main loop does
  // The read before this one used the poll's look, so this one looks for itself, takes the second
  // batch and consumes x before a poll can see it.
  EXPECT_EQ(Keyboard::read_key(), "x");
  // Neither the x nor its release: the release of Right, then the same again.
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN + scan::RELEASE);
  EXPECT_EQ(Keyboard::last_scan_code(), RIGHT_SCAN + scan::RELEASE);
}

TEST_F(KeyboardTest, AConsumedKeyAndItsLaterReleaseFromAWindowAreNotReported) {
  // The wait takes y before any poll, so the release in the second batch belongs to a press that
  // was never reported, and the latch stays at 0.
  backend.batches = {{press("y", false)}, {release(scan_code_of_key("y"))}};
  EXPECT_EQ(detail::wait_key(), "y");
  EXPECT_EQ(Keyboard::last_scan_code(), 0);
  EXPECT_EQ(Keyboard::last_scan_code(), 0);
}

// A program that takes every key without ever polling the scan code (a one-character reader) keeps
// nothing of the keys it took: its memory does not grow with the keys typed.
TEST(KeyboardMemory, KeysTakenWithoutAPollLeaveNothingBehind) {
  if (!testing::HeapMeter::available()) GTEST_SKIP() << "the heap is not counted in this build";
  // A typist who never stops: every look at the keyboard finds one more key.
  struct Typist final : Backend {
    void show(const ScreenState&) override {}
    std::vector<KeyEvent> take_input(int, const ScreenState&) override { return {press("a")}; }
    double now() override { return 0; }
    void pass_time(double) override {}
    void beep() override {}
    void run_shell() override {}
    bool load_font(const std::string&, int, const std::string&) override { return false; }
    void finish(const std::string&) override {}
  } typist;
  const ScopedRun run(Flavour::dos, &typist);
  Keyboard::wait_char();
  const testing::HeapMeter meter;
  for (int i = 0; i < 100'000; ++i) Keyboard::wait_char();
  EXPECT_LT(meter.peak_bytes(), 100'000u);
  // The latch still reports what the poll sees: the newest key, which nothing took yet.
  EXPECT_EQ(Keyboard::last_scan_code(), scan_code_of_key("a"));
}

TEST_F(KeyboardTest, ReadKeyRightAfterAPollTakesOnlyWhatThePollSaw) {
  backend.batches = {{}, {press("z")}};
  EXPECT_EQ(Keyboard::last_scan_code(), 0);
  // Counted after the poll, so that an equal size below proves the next read made no look of its
  // own.
  const std::size_t calls = backend.timeouts.size();
  EXPECT_EQ(Keyboard::read_key(), "");  // does not look at the backend again
  EXPECT_EQ(backend.timeouts.size(), calls);
  EXPECT_EQ(Keyboard::last_scan_code(), scan_code_of_key("z"));
  EXPECT_EQ(Keyboard::read_key(), "z");
  EXPECT_EQ(Keyboard::read_key(), "");  // a read after a read looks again
  // Two more looks: the poll that saw z and the last read. The read that returned z made none.
  EXPECT_EQ(backend.timeouts.size(), calls + 2);
}

TEST_F(KeyboardTest, PollsDoNotWaitAndShowTheScreen) {
  Keyboard::read_key();
  Keyboard::last_scan_code();
  // A timeout of 0 returns at once, where the wait for a character asks for -1.
  EXPECT_EQ(backend.timeouts, (std::vector<int>{0, 0}));
  EXPECT_EQ(backend.shows, 2);
}

TEST_F(KeyboardTest, WaitCharGivesAnExtendedKeyInTwoHalves) {
  backend.batches = {{press(extended_key(ext::UP)), press("q")}};
  EXPECT_EQ(Keyboard::wait_char(), '\0');
  EXPECT_EQ(Keyboard::wait_char(), static_cast<char>(ext::UP));
  EXPECT_EQ(Keyboard::wait_char(), 'q');
  // One look serves all three calls: the second half of Up and the q were already held.
  EXPECT_EQ(backend.timeouts, (std::vector<int>{-1}));
}

TEST_F(KeyboardTest, FunctionKeyTextsAreTypedOneCharacterPerRead) {
  Keyboard::set_function_key(2, "3.141593");
  Keyboard::set_function_key(3, "ABCDEFGHIJKLMNOPQRST");  // 15 kept
  Keyboard::set_function_key(4, "");
  backend.batches = {{press(extended_key(ext::F1 + 1)), press(extended_key(ext::F1 + 2)),
                      press(extended_key(ext::F1 + 3)), press(extended_key(ext::F1 + 4))}};
  std::string typed;
  // Eight reads match the eight characters of the text, so the next loop starts at the F3 press.
  for (int index = 0; index < 8; ++index) typed += Keyboard::read_key();
  EXPECT_EQ(typed, "3.141593");
  typed.clear();
  for (int index = 0; index < 15; ++index) typed += Keyboard::read_key();
  EXPECT_EQ(typed, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(Keyboard::read_key(), extended_key(ext::F1 + 3));  // an empty text: the key's own code
  EXPECT_EQ(Keyboard::read_key(), extended_key(ext::F1 + 4));  // never given a text
  EXPECT_EQ(Keyboard::read_key(), "");
}

TEST_F(KeyboardTest, FunctionKeyNumbersOutsideOneToTenRaiseFive) {
  for (const int number : {0, 11, -1}) {
    try {
      Keyboard::set_function_key(number, "x");
      // Reached only when no error was raised; without it an accepted number would pass unnoticed.
      ADD_FAILURE() << number;
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, 5);
    }
  }
}

TEST_F(KeyboardTest, CapsLockSwapsTheCaseOfTerminalLettersOnly) {
  EXPECT_FALSE(Keyboard::lock_states().caps_lock);
  EXPECT_FALSE(Keyboard::lock_states().num_lock);
  EXPECT_FALSE(Keyboard::lock_states().scroll_lock);
  Keyboard::set_caps_lock(true);
  EXPECT_TRUE(Keyboard::lock_states().caps_lock);
  KeyEvent scripted = press("c");
  scripted.caps_lock_applies = false;
  // B becomes b, so the lock swaps case instead of forcing capitals. The scripted c opts out and
  // keeps its case with the lock on.
  backend.batches = {{press("a"), press("B"), press("1"), scripted}};
  EXPECT_EQ(Keyboard::read_key(), "A");
  EXPECT_EQ(Keyboard::read_key(), "b");
  EXPECT_EQ(Keyboard::read_key(), "1");
  EXPECT_EQ(Keyboard::read_key(), "c");
}

TEST_F(KeyboardTest, SleepEndsEarlyOnAKeyAndLeavesIt) {
  backend.batches = {{}, {press("k")}};
  SystemClock::sleep(5);
  EXPECT_EQ(Keyboard::read_key(), "k");
  // Two looks belong to the sleep, an empty one and the one that finds k, and the third to the
  // read. ASSERT ends the test on a wrong size before index 0 is used.
  ASSERT_EQ(backend.timeouts.size(), 3u);
  EXPECT_EQ(backend.timeouts[0], 5000);  // the first wait asks for the whole time
}

TEST_F(KeyboardTest, SleepRunsItsTimeWithoutAKey) {
  SystemClock::sleep(2);
  EXPECT_GE(backend.clock, 2.0);
  EXPECT_EQ(Keyboard::read_key(), "");
}

TEST_F(KeyboardTest, AClosedWindowEndsTheProgramAtTheNextStep) {
  backend.window_closed = true;
  EXPECT_THROW(Keyboard::read_key(), detail::RunStop);
  // Printing stops the program too, so one that never reads a key also ends.
  EXPECT_THROW(TextConsole::print("x"), detail::RunStop);
}

TEST(KeyboardScanCodes, SetOneMakeCodes) {
  struct Case {
    KeyCode key;
    int scan_code;
  };
  // Characters that share a key share its code: 1 and ! both give 2. Ctrl+A (\x01) gives the 30 of
  // a, while \b, \t, \r and \x1b have keys of their own. The last two rows belong to no key and
  // give 0.
  const std::vector<Case> cases = {
      {"\x1b", 1},
      {"1", 2},
      {"!", 2},
      {"0", 11},
      {"-", 12},
      {"\b", 14},
      {"\t", 15},
      {"q", 16},
      {"P", 25},
      {"\r", 28},
      {"a", 30},
      {"l", 38},
      {";", 39},
      {"z", 44},
      {"M", 50},
      {"/", 53},
      {" ", 57},
      {"\x01", 30},
      {"\x1a", 44},
      {extended_key(ext::F1), 59},
      {extended_key(ext::F10), 68},
      {extended_key(ext::F11), 87},
      {extended_key(ext::F12), 88},
      {extended_key(ext::HOME), 71},
      {extended_key(ext::UP), 72},
      {extended_key(ext::PAGE_UP), 73},
      {extended_key(ext::LEFT), 75},
      {extended_key(ext::RIGHT), 77},
      {extended_key(ext::END), 79},
      {extended_key(ext::DOWN), 80},
      {extended_key(ext::PAGE_DOWN), 81},
      {extended_key(ext::INSERT), 82},
      {extended_key(ext::DELETE), 83},
      {extended_key(ext::CTRL_LEFT), 75},
      {extended_key(ext::CTRL_PAGE_UP), 73},
      {extended_key(ext::SHIFT_TAB), 15},
      {extended_key(30), 30},  // Alt+A
      {extended_key(200), 0},
      {std::string(1, static_cast<char>(0x82)), 0},
  };
  for (const Case& test : cases) {
    // The last byte identifies the failing row. Going through unsigned char shows 0x82 as 130
    // instead of a negative number, and back() needs every key in the table to be non-empty.
    EXPECT_EQ(detail::scan_code_of_key(test.key), test.scan_code)
        << static_cast<int>(static_cast<unsigned char>(test.key.back()));
  }
}

}  // namespace
}  // namespace console
