// The terminal backend end to end: text-mode programs run in a tmux pane, keys typed with send-keys,
// the captured screen and its colours checked, and the terminal's state checked after every way out
// (the end, a fatal end, an uncaught failure, signals). terminal_probe shows what the backend decodes
// and draws; celora45 is run as the user would run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef CELORA45_PATH
// Keeps the file compiling when the build does not define the path; the celora45 test reads it to
// choose between running and skipping.
#define CELORA45_PATH ""
#endif

namespace {

// Everything waits for the screen to show what is expected, with room for a loaded machine.
constexpr std::chrono::seconds PATIENCE{60};
constexpr std::chrono::milliseconds POLL_INTERVAL{20};

// Makes one shell word of any text by wrapping it in single quotes. A quote inside closes the
// word, adds an escaped quote and opens it again: it's becomes 'it'\''s'. Since the result is
// itself plain text, it can be quoted again for a shell inside a shell, as start() does.
std::string quoted(const std::string& text) {
  std::string result = "'";
  for (const char character : text) {
    if (character == '\'') {
      result += "'\\''";
    } else {
      result += character;
    }
  }
  return result + "'";
}

struct CommandResult {
  // Stays -1 when the pipe could not be opened, and is set to -1 when the command did not exit
  // normally, so a comparison with 0 fails in both cases.
  int status = -1;
  std::string output;
};

CommandResult run_command(const std::string& command) {
  CommandResult result;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
  // The output is read to its end first: a command with more output than the pipe holds would
  // otherwise block, and pclose would wait for it.
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The shell reports a command it cannot find with a status other than 0, so a missing tmux gives
// false here rather than an error.
bool tmux_available() {
  return run_command("tmux -V >/dev/null 2>&1").status == 0;
}

// Reads through the stream until it ends instead of asking for the size, because files under /proc
// report a size of 0. A file that cannot be opened gives an empty string, which the callers treat
// as "nothing recorded" or "process gone".
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One character cell of a captured pane, with the colours the pane gave it (-1: the default).
struct Cell {
  std::string glyph = " ";
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
};
using Rows = std::vector<std::vector<Cell>>;

// Reads capture-pane -e output: text with the SGR sequences that set its colours. The state carries
// on from line to line, as tmux writes it.
Rows parse_capture(const std::string& text) {
  // There is a row from the start and each newline opens another, so text that ends in a newline
  // leaves an empty row at the end. Screen row n is rows[n - 1].
  Rows rows(1);
  // The colours and attributes in force at this point of the text; each character takes a copy.
  // The glyph in it is not used.
  Cell state;
  for (std::size_t index = 0; index < text.size();) {
    const auto byte = static_cast<unsigned char>(text[index]);
    if (byte == '\n') {
      rows.emplace_back();
      ++index;
      continue;
    }
    if (byte == 0x1B && index + 1 < text.size() && text[index + 1] == '[') {
      // A control sequence runs up to its first letter. Those ending in another letter than m are
      // skipped whole, and one cut off by the end of the text ends the parsing with the rows read
      // so far.
      const std::size_t end =
          text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", index + 2);
      if (end == std::string::npos) break;
      if (text[end] == 'm') {
        std::vector<int> parameters;
        std::stringstream list(text.substr(index + 2, end - index - 2));
        std::string item;
        while (std::getline(list, item, ';')) parameters.push_back(item.empty() ? 0 : std::stoi(item));
        // A sequence without parameters, ESC[m, means the same as ESC[0m: back to the defaults.
        if (parameters.empty()) parameters.push_back(0);
        // The parameters apply from left to right, so "0;1;31" clears the state, then sets bold,
        // then foreground 1. Values not listed here are passed over.
        for (std::size_t at = 0; at < parameters.size(); ++at) {
          const int value = parameters[at];
          if (value == 0) {
            state = Cell{};
          } else if (value == 1) {
            state.bold = true;
          } else if (value == 5) {
            state.blink = true;
          } else if (value == 22) {
            state.bold = false;
          } else if (value == 25) {
            state.blink = false;
          } else if (value >= 30 && value <= 37) {
            state.foreground = value - 30;
          } else if (value >= 90 && value <= 97) {
            // The bright colours follow the normal eight: 93 gives 11, which is 3 with the bright
            // bit (8) set.
            state.foreground = value - 90 + 8;
          } else if (value == 39) {
            state.foreground = -1;
          } else if (value >= 40 && value <= 47) {
            state.background = value - 40;
          } else if (value >= 100 && value <= 107) {
            state.background = value - 100 + 8;
          } else if (value == 49) {
            state.background = -1;
          } else if ((value == 38 || value == 48) && at + 2 < parameters.size() && parameters[at + 1] == 5) {
            (value == 38 ? state.foreground : state.background) = parameters[at + 2];
            // "38;5;n" is one instruction in three parameters. This moves to n and the loop's own
            // step moves past it; otherwise n would be read as a code of its own, and 38;5;1 would
            // also turn bold on.
            at += 2;
          }
        }
      }
      index = end + 1;
      continue;
    }
    // The first byte of a UTF-8 character tells its length: "║" starts with E2 and takes 3 bytes.
    // A character thus fills one cell, and the index in a row is the screen column less one as
    // long as the characters are one column wide.
    std::size_t length = 1;
    if (byte >= 0xF0) {
      length = 4;
    } else if (byte >= 0xE0) {
      length = 3;
    } else if (byte >= 0xC0) {
      length = 2;
    }
    Cell cell = state;
    cell.glyph = text.substr(index, length);
    rows.back().push_back(cell);
    index += length;
  }
  return rows;
}

// Rows count from 1, as on the screen. A row outside the capture gives an empty text instead of
// failing, so the waiting tests may ask for row 25 while the pane is smaller. Trailing blanks are
// dropped, so expected texts are written without them.
std::string row_text(const Rows& rows, int row) {
  if (row < 1 || row > static_cast<int>(rows.size())) return "";
  std::string text;
  for (const Cell& cell : rows[static_cast<std::size_t>(row - 1)]) text += cell.glyph;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each row is followed by a newline, so a search for "\ntext\n" finds a row that holds exactly
// that text, provided another row stands above it.
std::string screen_text(const Rows& rows) {
  std::string text;
  for (int row = 1; row <= static_cast<int>(rows.size()); ++row) text += row_text(rows, row) + "\n";
  return text;
}

// The PC colour (0 to 15) that a cell shows: terminals order red, green, blue where the PC orders blue,
// green, red; bright is either a colour of its own (16 colours) or bold (8 colours).
int pc_colour(int terminal_colour, bool bold) {
  // Swaps the red and blue bits and keeps green: terminal 1 (red) becomes 4, terminal 3 (yellow)
  // becomes 6.
  constexpr int PcOfTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The default colour (-1) and the palette entries from 16 up have no PC colour, and the -1
  // returned for them matches none of the expected ones.
  if (terminal_colour < 0 || terminal_colour > 15) return -1;
  // Bold red (1 with bold) and bright red (9) both give 4 + 8 = 12. A colour that is bright and
  // bold at once still gets the 8 once.
  return PcOfTerminal[terminal_colour & 7] + ((terminal_colour & 8) != 0 || bold ? 8 : 0);
}

// A tmux server of its own, one session in it.
class Tmux {
 public:
  Tmux() {
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/terminal-test-XXXXXX";
    directory_ = mkdtemp(pattern);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the server reads it. Without the status line the pane keeps the full height asked for; with
    // it, row 25 would be missing from a 25-row window.
    std::ofstream(directory_ / "tmux.conf") << "set -g status off\n";
  }
  ~Tmux() {
    // The server goes first, since its socket and the pane's working files are in the directory
    // removed next. The error_code form of remove_all reports a failure without throwing out of
    // the destructor.
    run_command(tmux() + " kill-server >/dev/null 2>&1");
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // Runs the program in a pane of the given size under the terminal type. The pane's shell records
  // the terminal's modes before and after it and the program's exit status.
  void start(const std::string& program, const std::string& terminal_type, int columns = 80, int rows = 25) {
    // The shell stays after the program, so that the pane shows the terminal as the program left it.
    const std::string script =
        "stty -g > before; \"$0\"; echo $? > status.new; stty -g > after; mv status.new status; exec sleep "
        "3600";
    // The program's path follows the script and so becomes its $0. The status is written under
    // another name and renamed last, so once a file named status exists, it is complete and the
    // modes in "after" are recorded too. PS1 and SHELL fix the prompt that the shell test waits
    // for.
    const std::string inner = "env -u ENV TERM=" + terminal_type +
                              " LANG=C.UTF-8 LC_ALL=C.UTF-8 SHELL=/bin/sh PS1=" + quoted("shell$ ") +
                              " sh -c " + quoted(script) + " " + quoted(program);
    // The inner command is quoted once more because tmux passes it to a shell of its own. The -c
    // option makes the test's directory the working directory, where the script's relative file
    // names end up.
    const CommandResult result = run_command(
        tmux() + " new-session -d -s probe -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
        " -c " + quoted(directory_.string()) + " " + quoted(inner) + " 2>&1");
    // A failed ASSERT leaves this method but not the test that called it, so the tests assert on
    // their first wait as well.
    ASSERT_EQ(result.status, 0) << result.output;
    // The server outlives a test that is ended from outside (a time limit) before it could end the
    // server itself: a session of the server's own ends it once this test's process has gone.
    const std::string watch = "while kill -0 " + std::to_string(getpid()) +
                              " 2>/dev/null; do sleep 1; done; " + tmux() + " kill-server";
    // The signal number 0 delivers nothing and just tells whether the process still exists; the
    // loop asks once a second.
    run_command(tmux() + " new-session -d -s watch " + quoted(watch) + " 2>&1");
  }

  // The -e option keeps the colour sequences in the text, which parse_capture needs.
  Rows capture() { return parse_capture(run_command(tmux() + " capture-pane -p -e -t probe").output); }

  // Lets tmux expand a format such as #{cursor_x} for the pane, for the facts that a captured
  // screen does not contain.
  std::string format(const std::string& text) {
    std::string value = run_command(tmux() + " display-message -p -t probe " + quoted(text)).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  // Takes tmux's key names: "Enter" presses the key.
  void send(const std::string& key) { run_command(tmux() + " send-keys -t probe " + quoted(key)); }
  // With -l the text is typed letter by letter, so "Enter" here would be five characters.
  void send_text(const std::string& text) { run_command(tmux() + " send-keys -t probe -l " + quoted(text)); }
  void resize(int columns, int rows) {
    run_command(tmux() + " resize-window -t probe -x " + std::to_string(columns) + " -y " +
                std::to_string(rows));
  }

  // Waits until the screen passes the test; the last screen stays in `last` for the failure message.
  bool wait_for(const std::function<bool(const Rows&)>& test) {
    const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
    for (;;) {
      // Stored before the test sees it, so after a success `last` is the very screen that passed,
      // and callers can examine it without capturing again.
      last = capture();
      if (test(last)) return true;
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(POLL_INTERVAL);
    }
  }
  bool wait_for_row(int row, const std::string& text) {
    return wait_for([&](const Rows& rows) { return row_text(rows, row) == text; });
  }
  bool wait_for_text(const std::string& text) {
    return wait_for([&](const Rows& rows) { return screen_text(rows).find(text) != std::string::npos; });
  }
  bool wait_for_end() {
    const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
    // Waits for the file and not for the screen. The pane's shell sleeps after writing it, so the
    // capture below shows what the program left behind.
    while (!std::filesystem::exists(directory_ / "status")) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(POLL_INTERVAL);
    }
    last = capture();
    return true;
  }

  // The process that the pane's shell runs: the program, the one process whose parent is that shell.
  pid_t program_pid() {
    const std::string shell = format("#{pane_pid}");
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      // Process directories have names made of digits alone; the other entries of /proc are passed
      // over.
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string stat = file_text(entry.path() / "stat");
      // The process name stands in parentheses and may itself hold blanks or a parenthesis, so the
      // fields are counted from the last one: "412 (a b) S 400" gives state S and parent 400. A
      // process that ended during the scan gives empty text and is skipped.
      const std::size_t name_end = stat.rfind(')');
      if (name_end == std::string::npos) continue;
      std::istringstream fields(stat.substr(name_end + 1));
      std::string state;
      std::string parent;
      fields >> state >> parent;
      if (parent == shell) return static_cast<pid_t>(std::stoi(name));
    }
    // Means not found. The caller must check for it before kill, where a pid of 0 addresses the
    // caller's own process group.
    return 0;
  }

  std::string recorded(const std::string& name) {
    std::string text = file_text(directory_ / name);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // The terminal is as the shell left it: modes, screen, cursor and keypad.
  void expect_terminal_restored() {
    // Without this check two missing files would compare equal below and pass.
    EXPECT_FALSE(recorded("before").empty());
    EXPECT_EQ(recorded("after"), recorded("before")) << "the terminal's modes";
    EXPECT_EQ(format("#{alternate_on}"), "0") << "the program's screen left";
    EXPECT_EQ(format("#{cursor_flag}"), "1") << "the cursor shown";
    EXPECT_EQ(format("#{keypad_cursor_flag}"), "0") << "the cursor keys in their normal mode";
  }

  Rows last;

 private:
  std::string tmux() const {
    // A socket in the test's directory keeps this server apart from the user's and from other
    // tests', and the -f file replaces the user's settings. Removing TMUX lets the tests run from
    // inside a tmux session.
    return "env -u TMUX LC_ALL=C.UTF-8 tmux -u -S " + quoted((directory_ / "socket").string()) + " -f " +
           quoted((directory_ / "tmux.conf").string());
  }

  std::filesystem::path directory_;
};

// A macro because GTEST_SKIP returns from the function it stands in; in a helper function it would
// not end the test.
#define REQUIRE_TMUX() \
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed"

const std::string PROBE = TERMINAL_PROBE_PATH;

// Exactly 80 columns: 10 characters, 69 blanks and the Z in the bottom right corner.
const std::string PROBE_BOTTOM_ROW = "BOTTOM ROW" + std::string(69, ' ') + "Z";

// The probe's first screen has arrived whole: the terminal gets it from the top down, its bottom
// right corner last.
bool probe_ready(Tmux& tmux, int keys_read = 0) {
  // The key count shows that the screen is the expected one, and the full bottom row that it is
  // complete. A screen drawn again after keys were read needs their number in keys_read.
  return tmux.wait_for([keys_read](const Rows& rows) {
    return row_text(rows, 12) == "KEYS " + std::to_string(keys_read) &&
           row_text(rows, 25) == PROBE_BOTTOM_ROW;
  });
}

class ProbeScreen : public testing::TestWithParam<const char*> {};

TEST_P(ProbeScreen, ShowsCharactersColoursAndBlinking) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, GetParam());
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  // Refers to the stored screen, which the next wait would replace; the checks below therefore
  // come without another wait.
  const Rows& rows = tmux.last;
  EXPECT_EQ(row_text(rows, 1), " TERMINAL PROBE");
  EXPECT_EQ(row_text(rows, 2), "╔═╗║╚╝ ░▒▓█▄▀▌▐ ☺♥♦♣♠ éü¢");
  ASSERT_GE(rows.size(), 25u);
  // The colour table is in rows 3 to 10, one for each background, with the 16 foregrounds in
  // columns 1 to 16. The sizes are asserted before the cells are indexed.
  for (int background = 0; background < 8; ++background) {
    const auto& row = rows[static_cast<std::size_t>(2 + background)];
    ASSERT_GE(row.size(), 16u);
    for (int foreground = 0; foreground < 16; ++foreground) {
      const Cell& cell = row[static_cast<std::size_t>(foreground)];
      EXPECT_EQ(pc_colour(cell.foreground, cell.bold), foreground) << "row " << 3 + background;
      // Bold brightens the foreground alone, so it is left out when the background is converted.
      EXPECT_EQ(pc_colour(cell.background, false), background) << "column " << 1 + foreground;
      EXPECT_FALSE(cell.blink);
    }
  }
  // Row 1, column 2: the title starts with a blank.
  const Cell& title = rows[0][1];
  EXPECT_EQ(pc_colour(title.foreground, title.bold), 15);
  EXPECT_EQ(pc_colour(title.background, false), 1);
  for (int column = 20; column <= 24; ++column) {
    const Cell& cell = rows[2][static_cast<std::size_t>(column - 1)];
    EXPECT_TRUE(cell.blink) << column;
    EXPECT_EQ(pc_colour(cell.foreground, cell.bold), 15);
    EXPECT_EQ(pc_colour(cell.background, false), 4);
  }
  EXPECT_EQ(row_text(rows, 25), PROBE_BOTTOM_ROW);
  // Row 25, column 80; the cell exists because probe_ready found the whole 80-column row.
  const Cell& corner = rows[24][79];
  EXPECT_EQ(pc_colour(corner.foreground, corner.bold), 14);
}

// The same expectations serve both types, since pc_colour accepts bright as a colour of its own
// and as bold.
INSTANTIATE_TEST_SUITE_P(TerminalTypes, ProbeScreen, testing::Values("tmux-256color", "screen"));

struct TypedKey {
  const char* tmux_name;  // as send-keys names it; a name starting with "=" is typed as text
  const char* key;        // the KeyCode's bytes as the probe shows them
  int make_code;          // 0: the key has no scan code
};

// Keys with one scan code differ in their bytes: Left and C-Left are both 75 but show 00 4B and 00
// 73. The keys that end the probe in the tests below (C-x, C-f, C-y) must stay out of this table,
// because the test reads it in a single run.
const TypedKey TypedKeys[] = {
    {"F1", "00 3B", 59},     {"F2", "00 3C", 60},    {"F3", "00 3D", 61},      {"F4", "00 3E", 62},
    {"F5", "00 3F", 63},     {"F6", "00 40", 64},    {"F7", "00 41", 65},      {"F8", "00 42", 66},
    {"F9", "00 43", 67},     {"F10", "00 44", 68},   {"F11", "00 85", 87},     {"F12", "00 86", 88},
    {"Up", "00 48", 72},     {"Down", "00 50", 80},  {"Left", "00 4B", 75},    {"Right", "00 4D", 77},
    {"Home", "00 47", 71},   {"End", "00 4F", 79},   {"PPage", "00 49", 73},   {"NPage", "00 51", 81},
    {"IC", "00 52", 82},     {"DC", "00 53", 83},    {"C-Left", "00 73", 75},  {"C-Right", "00 74", 77},
    {"C-Home", "00 77", 71}, {"C-End", "00 75", 79}, {"C-PPage", "00 84", 73}, {"C-NPage", "00 76", 81},
    {"C-Up", "00 8D", 72},   {"S-F1", "00 54", 59},  {"C-F2", "00 5F", 60},    {"M-F3", "00 6A", 61},
    {"M-a", "00 1E", 30},    {"M-z", "00 2C", 44},   {"M-x", "00 2D", 45},     {"Enter", "0D", 28},
    {"BSpace", "08", 14},    {"Escape", "1B", 1},    {"Tab", "09", 15},        {"BTab", "00 0F", 15},
    {"Space", "20", 57},     {"a", "61", 30},        {"Z", "5A", 44},          {"5", "35", 6},
    {"!", "21", 2},          {"C-a", "01", 30},      {"C-c", "03", 46},        {"=é", "82", 0},
    {"Escape", "1B", 1},
};

class ProbeKeys : public testing::TestWithParam<const char*> {};

TEST_P(ProbeKeys, EveryKeyIsDecodedWithItsScanCodeAndRelease) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, GetParam());
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  int count = 0;
  for (const TypedKey& key : TypedKeys) {
    const std::string name = key.tmux_name;
    if (name[0] == '=') {
      tmux.send_text(name.substr(1));
    } else {
      tmux.send(name);
    }
    ++count;
    // A release is the make code plus 128, so F1 ends the row with " 59 187". The leading blank
    // keeps a longer number from matching: Escape's " 1 129" is not found at the end of "31 129".
    const std::string release_tail =
        " " + std::to_string(key.make_code) + " " + std::to_string(key.make_code + 128);
    const bool shown = tmux.wait_for([&](const Rows& rows) {
      // The count has to match first; otherwise the display of the previous key could pass for
      // this one.
      if (row_text(rows, 12) != "KEYS " + std::to_string(count)) return false;
      if (row_text(rows, 13) != "KEY " + std::string(key.key)) return false;
      const std::string scans = row_text(rows, 14);
      // The end of the row is compared and what stands before it is left open. A key without a
      // scan code, such as é, is checked by its bytes alone.
      return key.make_code == 0 || (scans.size() >= release_tail.size() && scans.ends_with(release_tail));
    });
    ASSERT_TRUE(shown) << name << " under " << GetParam() << ":\n" << screen_text(tmux.last);
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, ProbeKeys,
                         testing::Values("tmux-256color", "xterm-256color", "screen", "linux"));

TEST(ProbeEnd, TheEndRestoresTheTerminal) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-x");
  ASSERT_TRUE(tmux.wait_for_end());
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
  // Rows lose their trailing blanks in screen_text, so an empty screen consists of newlines and
  // nothing else.
  EXPECT_EQ(screen_text(tmux.last).find_first_not_of('\n'), std::string::npos)
      << "the program cleared its screen before it ended, and nothing of it stays:\n"
      << screen_text(tmux.last);
}

TEST(ProbeEnd, AFatalEndRestoresTheTerminalAndItsMessageStaysInView) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-f");
  ASSERT_TRUE(tmux.wait_for_end());
  // A fatal end also gives status 0; the message on the screen is what tells it from a normal end.
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
  EXPECT_EQ(row_text(tmux.last, 1), "FATAL ERROR 62") << screen_text(tmux.last);
  EXPECT_EQ(screen_text(tmux.last).find("TERMINAL PROBE"), std::string::npos);
}

TEST(ProbeEnd, AnUncaughtFailureRestoresTheTerminalAndTellsWhy) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-y");
  ASSERT_TRUE(tmux.wait_for_end());
  EXPECT_EQ(tmux.recorded("status"), "2");
  EXPECT_NE(screen_text(tmux.last).find("terminal_probe: Division by zero in 4321 (failure 11)"),
            std::string::npos)
      << screen_text(tmux.last);
  tmux.expect_terminal_restored();
}

class ProbeSignal : public testing::TestWithParam<int> {};

TEST_P(ProbeSignal, EndsTheProgramWithTheTerminalRestored) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  const pid_t program = tmux.program_pid();
  ASSERT_GT(program, 0);
  ASSERT_EQ(kill(program, GetParam()), 0);
  ASSERT_TRUE(tmux.wait_for_end());
  // The shell reports a process ended by a signal as 128 plus its number: SIGTERM, 15, gives 143.
  EXPECT_EQ(tmux.recorded("status"), std::to_string(128 + GetParam())) << "ended by the signal";
  tmux.expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(Signals, ProbeSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST(ProbeSize, ASmallTerminalShowsWhatFitsAndTheWholeScreenAfterGrowing) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color", 60, 20);
  // probe_ready cannot serve here, as a pane of 20 rows has no row 25. Row 16 is the lowest one
  // with a known text, and its 52 characters fit the 60 columns.
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 12) == "KEYS 0" && row_text(rows, 16).starts_with("Ctrl+X");
  })) << screen_text(tmux.last);
  EXPECT_EQ(row_text(tmux.last, 1), " TERMINAL PROBE");
  EXPECT_EQ(row_text(tmux.last, 16), "Ctrl+X end  Ctrl+Y fail  Ctrl+W shell  Ctrl+V cursor");
  EXPECT_EQ(screen_text(tmux.last).find("BOTTOM"), std::string::npos);
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_for_row(25, PROBE_BOTTOM_ROW)) << screen_text(tmux.last);
  EXPECT_EQ(row_text(tmux.last, 1), " TERMINAL PROBE");
  tmux.send("a");
  EXPECT_TRUE(tmux.wait_for_row(13, "KEY 61")) << "keys still come after the change of size";
}

TEST(ProbeShell, TheShellGetsTheTerminalAndTheScreenComesBack) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-w");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 1) == "Type EXIT to return" && row_text(rows, 2).starts_with("shell$");
  })) << screen_text(tmux.last);
  // The sum is worked out by the shell, so "shell-42" appears in its answer and not in the line
  // typed, which the screen also shows.
  tmux.send_text("echo shell-$((40+2))");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for_text("\nshell-42\n")) << screen_text(tmux.last);
  tmux.send_text("EXIT");  // as the programs tell the user to type it
  tmux.send("Enter");
  // One key has been read: the C-w that opened the shell. What was typed in the shell does not
  // count.
  ASSERT_TRUE(probe_ready(tmux, 1)) << "the screen drawn anew:\n" << screen_text(tmux.last);
  EXPECT_EQ(row_text(tmux.last, 1), " TERMINAL PROBE");
  EXPECT_EQ(row_text(tmux.last, 16), "Ctrl+X end  Ctrl+Y fail  Ctrl+W shell  Ctrl+V cursor");
  tmux.send("F5");
  EXPECT_TRUE(tmux.wait_for_row(13, "KEY 00 3F")) << screen_text(tmux.last);
}

TEST(ProbeCursor, TheCursorIsShownWhereTheProgramPutsItAndHidden) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  // Row 13, after "KEY " and a blank: column 6 (tmux counts from 0).
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) {
    return tmux.format("#{cursor_flag} #{cursor_x} #{cursor_y}") == "1 5 12";
  })) << tmux.format("#{cursor_flag} #{cursor_x} #{cursor_y}");
  tmux.send("C-v");
  ASSERT_TRUE(tmux.wait_for_row(13, "KEY 16"));
  // "KEY 16" takes 6 columns and a blank follows, so the cursor is in column 8, which tmux counts
  // as 7.
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) { return tmux.format("#{cursor_flag} #{cursor_x}") == "1 7"; }));
  tmux.send("C-v");
  // Row 13 reads "KEY 16" after both presses, so the count in row 12 is what shows that the second
  // one arrived.
  ASSERT_TRUE(tmux.wait_for_row(12, "KEYS 2"));
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) { return tmux.format("#{cursor_flag}") == "0"; })) << "hidden";
}

TEST(ProbeWithoutTerminal, RefusesWithAMessageAndStatusOne) {
  // Standard error to the pipe, standard output and input away from any terminal.
  const CommandResult result = run_command("env -u CONSOLE_KEYS " + quoted(PROBE) +
                                           " < /dev/null 2>&1 > /dev/null; echo \"status $?\"");
  // The order of the redirections matters: standard error is joined to the pipe before standard
  // output is sent away. The other way round, the message would be lost with the output.
  EXPECT_NE(result.output.find("terminal_probe: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("must be a terminal"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("status 1\n"), std::string::npos) << result.output;
}

// celora45 as its user meets it: the missing settings file, the grid, a cell typed in, the quit.
TEST(TerminalCelora45, RunsFromStartToQuit) {
  REQUIRE_TMUX();
  const std::string program = CELORA45_PATH;
  if (program.empty()) GTEST_SKIP() << "celora45 is not part of this build";
  Tmux tmux;
  tmux.start(program, "tmux-256color");
  // The pane starts in a newly made directory, so there is no settings file to find. The message
  // stays until a key is pressed.
  ASSERT_TRUE(tmux.wait_for_row(3, "FILE NOT FOUND")) << screen_text(tmux.last);
  tmux.send("Space");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 23) == "C00:R00 (blank) [ 0 ]" && row_text(rows, 25).starts_with("F9=QUIT");
  })) << screen_text(tmux.last);
  const Rows& rows = tmux.last;
  EXPECT_EQ(row_text(rows, 1), "CELORA 4.5 BRAMBLEY LOFT WORKS" + std::string(29, ' ') + ".CLD");
  EXPECT_TRUE(row_text(rows, 2).starts_with("    │   00   │   01   │")) << row_text(rows, 2);
  EXPECT_EQ(row_text(rows, 24),
            "F1=HELP F2=EDIT       F3=LOAD    F4=SAVE   F5=GOTO F6=INSERT F7=DELETE F8=DOS");
  EXPECT_EQ(row_text(rows, 25), "F9=QUIT F10=CLEAR ALL F11=MEMORY F12=PRINT");
  EXPECT_EQ(pc_colour(rows[0][0].foreground, rows[0][0].bold), 12) << "the title in light red";
  EXPECT_EQ(pc_colour(rows[1][0].background, false), 7) << "the header row on light grey";
  // Row 3, column 6: four columns of row number and a separator come before the first cell,
  // C00:R00.
  EXPECT_EQ(pc_colour(rows[2][5].foreground, rows[2][5].bold), 14) << "the cursor cell in yellow";
  EXPECT_EQ(pc_colour(rows[2][5].background, false), 3) << "on cyan";
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) { return tmux.format("#{cursor_flag}") == "0"; }))
      << "the grid hides the cursor";

  tmux.send("Right");
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R00 (blank) [ 0 ]")) << screen_text(tmux.last);
  tmux.send("Down");
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R01 (blank) [ 0 ]")) << screen_text(tmux.last);
  tmux.send("F2");
  // The shorter text in row 23 shows that editing has begun; characters typed before that would go
  // to the grid.
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R01")) << screen_text(tmux.last);
  tmux.send_text("=42");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R01 =42 [ 42 ]")) << screen_text(tmux.last);
  // The grid begins in row 3 with R00, so R01 is in row 4.
  EXPECT_NE(row_text(tmux.last, 4).find("42"), std::string::npos) << "the cell shows its value";

  tmux.send("Escape");
  ASSERT_TRUE(tmux.wait_for_row(23, "QUIT: ARE YOU SURE ? (Y/N)")) << screen_text(tmux.last);
  tmux.send("y");
  ASSERT_TRUE(tmux.wait_for_end());
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
}

}  // namespace
