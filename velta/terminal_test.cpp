// Velta in a real terminal: the program run in a tmux pane as its user runs it, keys typed with
// send-keys, the title and READY screens read back from the pane with their colours, and the quit.
#include <gtest/gtest.h>
#include <stdlib.h>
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

#ifndef VELTA_PATH
#define VELTA_PATH ""
#endif

namespace {

constexpr std::chrono::seconds PATIENCE{60};
constexpr std::chrono::milliseconds POLL_INTERVAL{20};

std::string quoted(const std::string& text) {
  std::string result = "'";
  for (const char character : text)
    result += character == '\'' ? std::string("'\\''") : std::string(1, character);
  return result + "'";
}

std::string output_of(const std::string& command, int* status = nullptr) {
  std::string output;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  const int result = pclose(pipe);
  if (status != nullptr) *status = result;
  return output;
}

// One cell of the pane: its character (UTF-8) and its colours as the terminal numbers them (-1: the
// terminal's default).
struct PaneCell {
  std::string glyph;
  int foreground = -1;
  int background = -1;
  bool bold = false;
};
using Pane = std::vector<std::vector<PaneCell>>;

// Reads capture-pane -e output: the text and the colour settings that run through it.
Pane parse_pane(const std::string& text) {
  Pane rows(1);
  PaneCell state;
  for (std::size_t index = 0; index < text.size();) {
    const auto byte = static_cast<unsigned char>(text[index]);
    if (byte == '\n') {
      rows.emplace_back();
      ++index;
    } else if (byte == 0x1B && index + 1 < text.size() && text[index + 1] == '[') {
      const std::size_t end = text.find_first_of("ABCDEFGHJKSTfhlmnsu", index + 2);
      if (end == std::string::npos) break;
      if (text[end] == 'm') {
        std::vector<int> codes;
        std::stringstream list(text.substr(index + 2, end - index - 2));
        for (std::string code; std::getline(list, code, ';');)
          codes.push_back(code.empty() ? 0 : std::stoi(code));
        if (codes.empty()) codes.push_back(0);
        for (std::size_t at = 0; at < codes.size(); ++at) {
          const int code = codes[at];
          if (code == 0) state = PaneCell{};
          if (code == 1) state.bold = true;
          if (code == 22) state.bold = false;
          if (code >= 30 && code <= 37) state.foreground = code - 30;
          if (code >= 90 && code <= 97) state.foreground = code - 90 + 8;
          if (code == 39) state.foreground = -1;
          if (code >= 40 && code <= 47) state.background = code - 40;
          if (code >= 100 && code <= 107) state.background = code - 100 + 8;
          if (code == 49) state.background = -1;
          if ((code == 38 || code == 48) && at + 2 < codes.size() && codes[at + 1] == 5) {
            (code == 38 ? state.foreground : state.background) = codes[at + 2];
            at += 2;
          }
        }
      }
      index = end + 1;
    } else {
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      PaneCell cell = state;
      cell.glyph = text.substr(index, length);
      rows.back().push_back(cell);
      index += length;
    }
  }
  return rows;
}

// The PC colour of a terminal colour: terminals order red, green, blue where the PC orders blue, green,
// red; bright is a colour of its own or bold.
int pc_colour(int terminal_colour, bool bold) {
  constexpr int PC_OF_TERMINAL[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (terminal_colour < 0 || terminal_colour > 15) return -1;
  return PC_OF_TERMINAL[terminal_colour & 7] + ((terminal_colour & 8) != 0 || bold ? 8 : 0);
}

std::string row_text(const Pane& pane, int row) {
  if (row < 1 || row > static_cast<int>(pane.size())) return "";
  std::string text;
  for (const PaneCell& cell : pane[static_cast<std::size_t>(row - 1)]) text += cell.glyph;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string pane_text(const Pane& pane) {
  std::string text;
  for (int row = 1; row <= static_cast<int>(pane.size()); ++row) text += row_text(pane, row) + "\n";
  return text;
}

const PaneCell& cell_at(const Pane& pane, int row, int column) {
  static const PaneCell none;
  if (row < 1 || row > static_cast<int>(pane.size())) return none;
  const auto& cells = pane[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(cells.size())) return none;
  return cells[static_cast<std::size_t>(column - 1)];
}

// A tmux server of its own with the program in its one pane of 80 by 25; the pane's shell records the
// program's exit status in the file "status".
class Terminal {
 public:
  explicit Terminal(const std::string& program) {
    char pattern[] = "/tmp/velta-terminal-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::ofstream(folder_ / "tmux.conf") << "set -g status off\n";
    const std::string script = "\"$0\"; echo $? > status; exec sleep 3600";
    const std::string inner = "env -u ENV TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c " +
                              quoted(script) + " " + quoted(program);
    int status = 0;
    const std::string output = output_of(tmux() + " new-session -d -s velta -x 80 -y 25 -c " +
                                             quoted(folder_.string()) + " " + quoted(inner) + " 2>&1",
                                         &status);
    started_ = status == 0;
    EXPECT_TRUE(started_) << output;
    // The server ends with this test's process even when the test is stopped from outside.
    const std::string watch = "while kill -0 " + std::to_string(getpid()) +
                              " 2>/dev/null; do sleep 1; done; " + tmux() + " kill-server";
    output_of(tmux() + " new-session -d -s watch " + quoted(watch) + " 2>&1");
  }
  ~Terminal() {
    output_of(tmux() + " kill-server >/dev/null 2>&1");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void send(const std::string& key) { output_of(tmux() + " send-keys -t velta " + quoted(key)); }

  bool wait_for(const std::function<bool(const Pane&)>& test) {
    const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
    for (;;) {
      last = parse_pane(output_of(tmux() + " capture-pane -p -e -t velta"));
      if (started_ && test(last)) return true;
      if (!started_ || std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(POLL_INTERVAL);
    }
  }
  bool wait_for_end() {
    const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
    while (!std::filesystem::exists(folder_ / "status")) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return true;
  }
  std::string status() {
    std::ifstream file(folder_ / "status");
    std::string text;
    std::getline(file, text);
    return text;
  }

  Pane last;

 private:
  std::string tmux() const {
    return "env -u TMUX LC_ALL=C.UTF-8 tmux -u -S " + quoted((folder_ / "socket").string()) + " -f " +
           quoted((folder_ / "tmux.conf").string());
  }

  std::filesystem::path folder_;
  bool started_ = false;
};

TEST(Terminal, TitleReadyScreenAndQuit) {
  if (output_of("tmux -V >/dev/null 2>&1; echo $?") != "0\n") GTEST_SKIP() << "tmux is not installed";
  const std::string program = VELTA_PATH;
  if (program.empty()) GTEST_SKIP() << "velta is not part of this build";
  Terminal terminal(program);
  ASSERT_TRUE(terminal.wait_for([](const Pane& pane) {
    return row_text(pane, 15) == std::string(30, ' ') + "Hit Enter to continue ...";
  })) << pane_text(terminal.last);
  const Pane& title = terminal.last;
  EXPECT_EQ(row_text(title, 11), std::string(35, ' ') + "VELTA 1.0");
  EXPECT_EQ(pc_colour(cell_at(title, 11, 36).foreground, cell_at(title, 11, 36).bold), 15) << "bright white";
  EXPECT_EQ(row_text(title, 13),
            std::string(10, ' ') + "Adapted from a Korvex example program for Velox Forma 4.5");

  terminal.send("Enter");
  ASSERT_TRUE(terminal.wait_for([](const Pane& pane) {
    return row_text(pane, 1) == std::string(73, ' ') + "READY" && row_text(pane, 25).starts_with(" 22");
  })) << pane_text(terminal.last);
  const Pane& ready = terminal.last;
  EXPECT_EQ(row_text(ready, 2), "A 1:");
  EXPECT_EQ(row_text(ready, 3),
            std::string(11, ' ') + "A         B         C         D         E         F         G");
  EXPECT_EQ(row_text(ready, 4), " 1");
  EXPECT_EQ(pc_colour(cell_at(ready, 1, 74).background, false), 3) << "READY on cyan";
  EXPECT_EQ(pc_colour(cell_at(ready, 1, 74).foreground, cell_at(ready, 1, 74).bold), 0) << "in black";
  EXPECT_EQ(pc_colour(cell_at(ready, 4, 7).background, false), 3) << "the cursor cell on cyan";
  EXPECT_EQ(pc_colour(cell_at(ready, 4, 17).background, false) <= 0, true) << "the other cells on black";

  terminal.send("Down");
  ASSERT_TRUE(terminal.wait_for([](const Pane& pane) { return row_text(pane, 2) == "A 2:"; }))
      << pane_text(terminal.last);
  terminal.send("/");
  ASSERT_TRUE(terminal.wait_for([](const Pane& pane) { return row_text(pane, 1).ends_with("MENU"); }))
      << pane_text(terminal.last);
  // Velta switches Caps Lock on: the small letters typed arrive as capitals.
  terminal.send("q");
  ASSERT_TRUE(terminal.wait_for([](const Pane& pane) {
    return row_text(pane, 1) == "QUIT: Are you sure (Y/N)?";
  })) << pane_text(terminal.last);
  terminal.send("y");
  terminal.send("Enter");
  ASSERT_TRUE(terminal.wait_for_end()) << pane_text(terminal.last);
  EXPECT_EQ(terminal.status(), "0");
}

}  // namespace
