// The terminal session on a file and a pipe: keys decoded under the common terminal types and under
// wrong ones, and what drawing writes: only changed cells, nothing for an unchanged screen, code page
// 437 as UTF-8, colours, blinking, the cursor's visibility and shape, a terminal below 80 by 25, and
// the last screen's text left in view at the end.
#include "console/terminal/terminal_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

// The terminal library keeps the half-made session of a terminal type it does not know: a leak of
// the library, which the leak checker of the sanitizer build is told to pass over.
// The sanitizer looks the function up by this reserved name.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  // Each line of this string is one suppression: a leak is passed over when a function in its
  // allocation stack matches the name after "leak:".
  return "leak:new_prescr\n";
}

namespace console::terminal {
namespace {

// The output is a temporary file and the input is the read end of a pipe, so a test types by
// writing to the pipe and sees what the terminal would get by reading the file.
class Session {
 public:
  explicit Session(const char* terminal_type, int rows = SCREEN_ROWS, int columns = SCREEN_COLUMNS) {
    output_ = std::tmpfile();
    int descriptors[2];
    if (pipe(descriptors) != 0) ADD_FAILURE() << "no pipe";
    input_ = fdopen(descriptors[0], "r");
    keyboard_ = descriptors[1];
    screen = TerminalScreen::open(terminal_type, output_, input_);
    // Neither stream is a terminal whose size could be asked for, so the test's size is set here.
    // This also asks for a full redraw, which makes the first draw write the whole screen.
    if (screen) screen->resize(rows, columns);
    // Drops what opening has put in the file, so that a test's first call gives only what came
    // later.
    written();
  }
  ~Session() {
    // The session goes first: its destructor still writes to the output and uses both streams, so
    // they must be open until it is done.
    screen.reset();
    std::fclose(input_);
    if (keyboard_ >= 0) close(keyboard_);
    std::fclose(output_);
  }

  // What the session wrote since the previous call.
  std::string written() {
    const int descriptor = fileno(output_);
    // The session writes through this same descriptor, so the file offset has to stay at the end.
    // The seek leaves it there and pread does not move it. With 120 bytes already returned and the
    // end at 150, the result is the 30 new bytes.
    const off_t end = lseek(descriptor, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(end - read_up_to_), '\0');
    if (!bytes.empty() && pread(descriptor, bytes.data(), bytes.size(), read_up_to_) < 0) ADD_FAILURE();
    read_up_to_ = end;
    return bytes;
  }

  // The bytes are in the pipe before the read starts, so a time of 0 is enough to get them. The
  // blank state is drawn only if the library reports a change of size during the read.
  std::vector<KeyEvent> keys(const std::string& typed) {
    if (write(keyboard_, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) ADD_FAILURE();
    return screen->read_keys(0, ScreenState{});
  }

  void close_keyboard() {
    close(keyboard_);
    // Tells the destructor that this end is already closed, as closing the number again could hit
    // a descriptor opened since.
    keyboard_ = -1;
  }

  // Null when the terminal type is not known, so a test over several types checks it before use.
  std::unique_ptr<TerminalScreen> screen;

 private:
  std::FILE* output_;
  std::FILE* input_;
  int keyboard_;
  // The offset in the output file up to which written() has returned the bytes.
  off_t read_up_to_ = 0;
};

class TerminalScreenTest : public testing::Test {
 protected:
  // The library converts between bytes and wide characters by the locale. Without a UTF-8 one, the
  // two bytes of an accented letter would not come in as one character, and line-drawing
  // characters would not go out as UTF-8.
  static void SetUpTestSuite() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

// Makes events comparable as text: each code byte in decimal with a full stop, then "s" and the
// scan code, with a comma between events. F1 has the bytes 0 and 59 and scan code 59, which gives
// "0.59.s59".
std::string key_text(const std::vector<KeyEvent>& events) {
  std::string text;
  for (const KeyEvent& event : events) {
    if (!text.empty()) text += ", ";
    // Through unsigned char, a byte such as 130 prints as 130 even where char is signed and would
    // give -126.
    for (const char byte : event.code) text += std::to_string(static_cast<unsigned char>(byte)) + ".";
    text += "s" + std::to_string(event.scan_code);
  }
  return text;
}

struct TypedKey {
  const char* name;
  std::string sequence;
  std::string expected;  // the bytes of each KeyCode, then its scan code
};

// A sequence that a type's description lacks decodes only if build_key_map has defined it from the
// fallback sequences; otherwise it is dropped and the result is empty. The bytes of Alt+A are two
// literals because "a" is a hexadecimal digit and would be taken into the escape before it.
TEST_F(TerminalScreenTest, KeysDecodeUnderCommonAndWrongTerminalTypes) {
  // What a terminal of the xterm family (tmux among them) sends, whatever TERM says.
  const TypedKey typed[] = {
      {"F1", "\x1BOP", "0.59.s59"},
      {"F4", "\x1BOS", "0.62.s62"},
      {"F5", "\x1B[15~", "0.63.s63"},
      {"F10", "\x1B[21~", "0.68.s68"},
      {"F11", "\x1B[23~", "0.133.s87"},
      {"F12", "\x1B[24~", "0.134.s88"},
      {"Shift+F1", "\x1B[1;2P", "0.84.s59"},
      {"Up", "\x1BOA", "0.72.s72"},
      {"Down", "\x1B[B", "0.80.s80"},
      {"Left", "\x1BOD", "0.75.s75"},
      {"Right", "\x1B[C", "0.77.s77"},
      {"Home", "\x1B[1~", "0.71.s71"},
      {"End", "\x1B[4~", "0.79.s79"},
      {"Home (xterm)", "\x1BOH", "0.71.s71"},
      {"End (xterm)", "\x1B[F", "0.79.s79"},
      {"PgUp", "\x1B[5~", "0.73.s73"},
      {"PgDn", "\x1B[6~", "0.81.s81"},
      {"Ins", "\x1B[2~", "0.82.s82"},
      {"Del", "\x1B[3~", "0.83.s83"},
      {"Ctrl+Left", "\x1B[1;5D", "0.115.s75"},
      {"Ctrl+Right", "\x1B[1;5C", "0.116.s77"},
      {"Ctrl+Home", "\x1B[1;5H", "0.119.s71"},
      {"Ctrl+End", "\x1B[1;5F", "0.117.s79"},
      {"Ctrl+PgUp", "\x1B[5;5~", "0.132.s73"},
      {"Ctrl+PgDn", "\x1B[6;5~", "0.118.s81"},
      {"Shift+Tab", "\x1B[Z", "0.15.s15"},
      {"Alt+A",
       "\x1B"
       "a",
       "0.30.s30"},
      {"Alt+Z", "\x1BZ", "0.44.s44"},
      {"Enter", "\r", "13.s28"},
      {"Backspace", "\x7F", "8.s14"},
      {"Tab", "\t", "9.s15"},
      {"Esc", "\x1B", "27.s1"},
      {"Esc twice", "\x1B\x1B", "27.s1, 27.s1"},
      {"Esc then F1", "\x1B\x1BOP", "27.s1, 0.59.s59"},
      {"letters", "aZ", "97.s30, 90.s44"},
      {"Ctrl+C", "\x03", "3.s46"},
      {"Linux F1", "\x1B[[A", "0.59.s59"},
      {"code page letter", "\xC3\xA9", "130.s0"},
  };
  for (const char* type : {"xterm-256color", "tmux-256color", "screen", "linux", "vt100"}) {
    // One session takes all the keys of a type in turn, so bytes left over from one key would show
    // up in the result of the next.
    Session session(type);
    ASSERT_TRUE(session.screen) << type;
    for (const TypedKey& key : typed) {
      EXPECT_EQ(key_text(session.keys(key.sequence)), key.expected) << key.name << " under " << type;
    }
  }
}

TEST_F(TerminalScreenTest, TheSequenceOfAnUnknownKeyIsDroppedWhole) {
  Session session("xterm-256color");
  // Esc and the bracket lead to skip_unknown_sequence, which takes the digits, all below 0x40, and
  // stops at "~", which is 0x7E.
  EXPECT_EQ(key_text(session.keys("\x1B[99~")), "");
  // The sequence ends at "X" (0x58), the first byte from 0x40 on, so "b" is still unread and
  // decodes as a key of its own.
  EXPECT_EQ(key_text(session.keys("\x1B[1;9Xb")), "98.s48") << "the key after it comes through";
  // Nothing follows the bracket, so the skip reports that it took nothing and decode goes on to
  // Alt with that character.
  EXPECT_EQ(key_text(session.keys("\x1B[")), "0.26.s26") << "Alt with the bracket";
}

// Tests that change a state after drawing it also raise its version, because draw returns at once
// when the version is the one it drew last.
ScreenState blank_screen() {
  ScreenState screen;
  screen.version = 1;
  return screen;
}

TEST_F(TerminalScreenTest, AnUnchangedScreenWritesNothing) {
  Session session("tmux-256color");
  ScreenState screen = blank_screen();
  screen.at(1, 1).character = 'A';
  session.screen->draw(screen);
  EXPECT_NE(session.written(), "");
  session.screen->draw(screen);
  EXPECT_EQ(session.written(), "") << "the same version";
  // Gets past the version check, so this time the silence comes from comparing the cells and the
  // cursor.
  ++screen.version;
  session.screen->draw(screen);
  EXPECT_EQ(session.written(), "") << "a new version with the same cells and cursor";
}

TEST_F(TerminalScreenTest, OnlyChangedCellsAreWritten) {
  Session session("tmux-256color");
  ScreenState screen = blank_screen();
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) screen.at(5, column).character = 'x';
  session.screen->draw(screen);
  session.written();
  screen.at(5, 40).character = 'Y';
  ++screen.version;
  session.screen->draw(screen);
  const std::string bytes = session.written();
  EXPECT_NE(bytes.find('Y'), std::string::npos);
  EXPECT_EQ(bytes.find('x'), std::string::npos) << "unchanged neighbours are not written again";
  // Enough for moving to the cell, writing it and moving the cursor back, but far less than a row
  // of 80 characters.
  EXPECT_LE(bytes.size(), 30u);
}

TEST_F(TerminalScreenTest, BlanksThatDifferOnlyInTheirForegroundAreNotWrittenAgain) {
  Session session("tmux-256color");
  ScreenState screen = blank_screen();
  for (ScreenCell& cell : screen.cells) cell = {' ', 0x02};  // cleared in green on black
  session.screen->draw(screen);
  session.written();
  // The same blanks in light grey, and a blinking blank: they look as they did.
  for (ScreenCell& cell : screen.cells) cell.attribute = 0x07;
  // 0x8E is the blink bit, background 0 and foreground 14, so the background is still black. No
  // cell before it in the row was written, so there is no run for it to carry on.
  screen.at(12, 40).attribute = 0x8E;
  ++screen.version;
  session.screen->draw(screen);
  EXPECT_EQ(session.written(), "");
  // A blank on another background is written.
  screen.at(12, 41).attribute = 0x17;
  ++screen.version;
  session.screen->draw(screen);
  EXPECT_NE(session.written(), "");
}

TEST_F(TerminalScreenTest, MovingTheCursorOneCellWritesAFewBytes) {
  Session session("tmux-256color");
  ScreenState screen = blank_screen();
  screen.cursor_row = 10;
  screen.cursor_column = 10;
  session.screen->draw(screen);
  session.written();
  // No cell differs here; the new version is what lets draw reach place_cursor and send the move.
  screen.cursor_column = 11;
  ++screen.version;
  session.screen->draw(screen);
  const std::string bytes = session.written();
  EXPECT_FALSE(bytes.empty());
  // The message is built only when the check fails, so there are more than 16 bytes then; dropping
  // the first keeps the leading Esc out of the test's output.
  EXPECT_LE(bytes.size(), 16u) << bytes.substr(1);
}

TEST_F(TerminalScreenTest, CodePageCharactersAreWrittenAsUnicode) {
  Session session("xterm-256color");
  ScreenState screen = blank_screen();
  const std::pair<std::uint8_t, const char*> glyphs[] = {
      {0xC9, "\u2554"}, {0xCD, "\u2550"}, {0xB0, "\u2591"}, {0xB2, "\u2593"},
      {0xDB, "\u2588"}, {0xDF, "\u2580"}, {0x01, "\u263A"}, {0x82, "\u00E9"},
  };
  int column = 1;
  // The glyphs stand side by side in row 3 from column 1. Even 0x01, a control code in ASCII, must
  // come out as its picture.
  for (const auto& [byte, utf8] : glyphs) screen.at(3, column++).character = byte;
  session.screen->draw(screen);
  const std::string bytes = session.written();
  for (const auto& [byte, utf8] : glyphs) EXPECT_NE(bytes.find(utf8), std::string::npos) << int{byte};
}

TEST_F(TerminalScreenTest, ColoursUseSixteenOrEightWithBold) {
  struct ColourCase {
    const char* type;
    TextAttribute attribute;
    std::vector<std::string> sequences;
  };
  // The low four bits are the foreground, the next three the background and the top one blinking.
  // In 0x1E the foreground 14 is bright yellow: 93 with sixteen colours, or bold with 33 with
  // eight. The background 1 is blue, which is 44 in the terminal's own order. "5m" has no start
  // because blinking may share its sequence with other attributes.
  const ColourCase cases[] = {
      {"tmux-256color", 0x1E, {"\x1B[93m", "\x1B[44m"}},        // yellow on blue
      {"tmux-256color", 0x47, {"\x1B[37m", "\x1B[41m"}},        // light grey on red
      {"tmux-256color", 0x08, {"\x1B[90m", "\x1B[40m"}},        // dark grey on black
      {"screen", 0x1E, {"\x1B[0;1m", "\x1B[33m", "\x1B[44m"}},  // bold for the bright half
      {"screen", 0x08, {"\x1B[0;1m", "\x1B[30m", "\x1B[40m"}},
      {"tmux-256color", 0x8F, {"5m", "\x1B[97m"}},  // blinking white
  };
  for (const ColourCase& test : cases) {
    Session session(test.type);
    ScreenState screen = blank_screen();
    screen.at(2, 2) = ScreenCell{'Q', test.attribute};
    session.screen->draw(screen);
    const std::string bytes = session.written();
    const std::size_t cell = bytes.find('Q');
    ASSERT_NE(cell, std::string::npos);
    // The colours set just before the cell.
    const std::string before = bytes.substr(0, cell);
    // Looks only from the last move to the top left corner before the cell, so that colours set
    // earlier cannot satisfy the check.
    const std::size_t start = before.rfind("\x1B[H");
    const std::string lead = before.substr(start == std::string::npos ? 0 : start);
    for (const std::string& sequence : test.sequences) {
      EXPECT_NE(lead.find(sequence), std::string::npos)
          << test.type << " attribute " << int{test.attribute} << " lacks " << sequence.substr(1) << " in "
          << lead.substr(1);
    }
  }
}

TEST_F(TerminalScreenTest, CursorIsShownHiddenAndShaped) {
  Session session("tmux-256color");
  ScreenState screen = blank_screen();
  screen.cursor_start_line = 0;
  screen.cursor_end_line = 7;
  session.screen->draw(screen);
  EXPECT_NE(session.written().find("\x1B[1 q"), std::string::npos) << "a block";
  screen.cursor_start_line = 6;
  ++screen.version;
  session.screen->draw(screen);
  EXPECT_NE(session.written().find("\x1B[3 q"), std::string::npos) << "an underline";
  // Hiding leaves the remembered shape alone, so showing the cursor again needs only the
  // visibility sequence, not the style.
  screen.cursor_visible = false;
  ++screen.version;
  session.screen->draw(screen);
  EXPECT_NE(session.written().find("\x1B[?25l"), std::string::npos) << "hidden";
  screen.cursor_visible = true;
  ++screen.version;
  session.screen->draw(screen);
  EXPECT_NE(session.written().find("\x1B[?25h"), std::string::npos) << "shown again";
  // Closing sends the reset of the style only because a style was set earlier in this session.
  session.screen->close();
  EXPECT_NE(session.written().find("\x1B[2 q"), std::string::npos) << "the terminal's own shape at the end";
}

TEST_F(TerminalScreenTest, ASmallTerminalShowsWhatFitsAndAllAfterGrowing) {
  Session session("xterm-256color", 20, 60);
  ScreenState screen = blank_screen();
  // The last cell that fits in 20 by 60; the next two lie one column beyond the edge and in the
  // far corner of the full screen.
  screen.at(20, 60).character = 'W';
  screen.at(5, 61).character = 'V';
  screen.at(25, 80).character = 'Q';
  screen.cursor_row = 25;  // outside: hidden
  session.screen->draw(screen);
  std::string bytes = session.written();
  EXPECT_NE(bytes.find('W'), std::string::npos);
  EXPECT_EQ(bytes.find('V'), std::string::npos);
  EXPECT_EQ(bytes.find('Q'), std::string::npos);
  EXPECT_NE(bytes.find("\x1B[?25l"), std::string::npos);
  session.screen->resize(25, 80);
  session.screen->draw(screen);  // the same version: the new size alone draws it again
  bytes = session.written();
  EXPECT_NE(bytes.find('V'), std::string::npos);
  EXPECT_NE(bytes.find('Q'), std::string::npos);
  EXPECT_NE(bytes.find('W'), std::string::npos);
}

TEST_F(TerminalScreenTest, ShellGetsTheTerminalAndTheScreenComesBackWhole) {
  Session session("xterm-256color");
  ScreenState screen = blank_screen();
  screen.at(7, 7).character = 'S';
  screen.cursor_visible = false;
  session.screen->draw(screen);
  session.written();
  // The program had hidden its cursor, so both the visible cursor and the keypad's normal mode
  // must be sent for the shell.
  session.screen->suspend();
  std::string bytes = session.written();
  EXPECT_NE(bytes.find("\x1B[?1l"), std::string::npos) << "cursor keys in their normal mode";
  EXPECT_NE(bytes.find("\x1B[?25h"), std::string::npos) << "a visible cursor for the shell";
  // No screen is passed in: resume draws from the session's own copy of what was shown. It also
  // forgets the cursor's state, so that the hiding sequence is sent again.
  session.screen->resume();
  bytes = session.written();
  EXPECT_NE(bytes.find("\x1B[?1h"), std::string::npos) << "the keypad mode back";
  EXPECT_NE(bytes.find('S'), std::string::npos) << "the screen drawn anew";
  EXPECT_NE(bytes.find("\x1B[?25l"), std::string::npos) << "the program's hidden cursor";
}

TEST_F(TerminalScreenTest, TheBellGoesToTheTerminal) {
  Session session("xterm-256color");
  session.screen->ring_bell();
  // The bell is written straight to the descriptor without a refresh of the screen, so it is the
  // only byte.
  EXPECT_EQ(session.written(), "\a");
}

TEST_F(TerminalScreenTest, RestoreSequenceLeavesTheProgramsScreen) {
  {
    Session session("xterm-256color");
    const std::string bytes = session.screen->restore_sequence();
    EXPECT_NE(bytes.find("\x1B[?1049l"), std::string::npos);
    EXPECT_NE(bytes.find("\x1B[?25h"), std::string::npos);
    EXPECT_NE(bytes.find("\x1B[?1l"), std::string::npos);
  }
  {
    Session session("linux");
    // This type has no sequence for leaving a screen of its own, so the cursor is moved instead.
    // Row 24 counted from 0 is row 25 in the sequence, which counts from 1.
    EXPECT_NE(session.screen->restore_sequence().find("\x1B[25;1H"), std::string::npos)
        << "below the last row";
  }
}

TEST_F(TerminalScreenTest, TheTextOfAScreenIsWhatShowsOnIt) {
  ScreenState screen = blank_screen();
  EXPECT_EQ(TerminalScreen::shown_text(screen), "") << "a blank screen";
  screen.at(1, 1) = ScreenCell{'F', 0x07};
  screen.at(1, 2) = ScreenCell{0xCD, 0x1E};  // a double line, yellow on blue
  screen.at(1, 4) = ScreenCell{'Z', 0x07};
  screen.at(1, 5) = ScreenCell{255, 0x07};  // blanks at the end of a row go
  screen.at(3, 2) = ScreenCell{'x', 0x44};  // red on red: nothing shows
  screen.at(3, 3) = ScreenCell{'y', 0x47};
  screen.at(5, 1) = ScreenCell{'h', 0x00};  // black on black, on a row of its own
  // Row 1 ends at column 4, as 255 counts as blank, and column 3 becomes a space. Row 2 is held
  // back as a line end until row 3 shows something. In row 3 the hidden "x" turns into a space,
  // giving two before "y". Row 5 shows nothing, so the held line ends after row 3 are never added.
  EXPECT_EQ(TerminalScreen::shown_text(screen), "F\u2550 Z\r\n\r\n  y\r\n");
}

TEST_F(TerminalScreenTest, TheEndLeavesTheLastScreenInViewOnTheTerminalsOwnScreen) {
  ScreenState screen = blank_screen();
  const std::string message = "FATAL ERROR 62";
  for (std::size_t index = 0; index < message.size(); ++index) {
    screen.at(1, static_cast<int>(index) + 1) = ScreenCell{static_cast<std::uint8_t>(message[index]), 0x07};
  }
  {
    Session session("xterm-256color");
    session.screen->draw(screen);
    session.written();
    session.screen->close_leaving_last_screen();
    const std::string bytes = session.written();
    const std::size_t left = bytes.find("\x1B[?1049l");
    ASSERT_NE(left, std::string::npos) << "the program's screen left";
    // The message has 14 characters and its line end 2, so a match 16 bytes before the end means
    // that nothing follows the text.
    EXPECT_EQ(bytes.substr(left).find("FATAL ERROR 62\r\n"), bytes.size() - left - 16)
        << "then its text on the terminal's own screen, last";
  }
  {
    // A terminal without a screen for programs keeps the program's screen in view by itself.
    Session session("linux");
    session.screen->draw(screen);
    // Drawing has just written the message itself, so those bytes must be taken out before
    // checking that closing does not write it again.
    session.written();
    session.screen->close_leaving_last_screen();
    EXPECT_EQ(session.written().find("FATAL"), std::string::npos);
  }
  {
    Session session("xterm-256color");
    // The blank screen has to be drawn, since without any drawing no text would be left whatever
    // the screen held.
    session.screen->draw(blank_screen());
    session.written();
    session.screen->close_leaving_last_screen();
    const std::string bytes = session.written();
    EXPECT_EQ(bytes.substr(bytes.find("\x1B[?1049l")).find("\r\n"), std::string::npos)
        << "a blank screen leaves nothing";
  }
}

TEST_F(TerminalScreenTest, AClosedInputIsNoticedByAPollThatDoesNotWait) {
  Session session("xterm-256color");
  // Shows that the pipe works and empties it; with the writing end still open, the poll just times
  // out and the input does not count as gone.
  EXPECT_EQ(key_text(session.keys("a")), "97.s30");
  EXPECT_FALSE(session.screen->input_gone());
  session.close_keyboard();
  // With the writing end closed the poll returns at once although there is nothing to read, which
  // read_keys takes as the end of the input.
  EXPECT_TRUE(session.screen->read_keys(0, ScreenState{}).empty());
  EXPECT_TRUE(session.screen->input_gone());
}

TEST_F(TerminalScreenTest, UnknownTerminalTypeOpensNothing) {
  // The library gives no session for this type, so open returns null before a TerminalScreen is
  // made or set up.
  EXPECT_FALSE(TerminalScreen::open("no-such-terminal-type", stdout, stdin));
}

}  // namespace
}  // namespace console::terminal
