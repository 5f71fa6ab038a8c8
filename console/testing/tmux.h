// The tmux harness of the kit: a text-mode program run in a pane of a private tmux server, keys typed with
// send-keys, the pane captured with its colours, the terminal's modes recorded before and after the
// program by the pane's shell, and the program's exit status. Every wait polls with a generous limit, so
// a loaded machine only makes a test slower; the server ends with the test however it ends.
//
//   console::testing::tmux::Tmux tmux;
//   tmux.start(program_path, "tmux-256color");
//   ASSERT_TRUE(tmux.wait_for_row(3, "FILE NOT FOUND")) << screen_text(tmux.last);
//   tmux.send("Space");
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/internal/code_page.h"
#include "console/testing/testing.h"

namespace console::testing::tmux {

// Everything waits for the screen to show what is expected, with room for a loaded machine.
inline constexpr std::chrono::seconds PATIENCE{60};
inline constexpr std::chrono::milliseconds POLL_INTERVAL{20};

inline std::string quoted(const std::string& text) {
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
  int status = -1;
  std::string output;
};

inline CommandResult run_command(const std::string& command) {
  CommandResult result;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline bool tmux_available() {
  return run_command("tmux -V >/dev/null 2>&1").status == 0;
}

inline std::string file_text(const std::filesystem::path& path) {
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
inline Rows parse_capture(const std::string& text) {
  Rows rows(1);
  Cell state;
  for (std::size_t index = 0; index < text.size();) {
    const auto byte = static_cast<unsigned char>(text[index]);
    if (byte == '\n') {
      rows.emplace_back();
      ++index;
      continue;
    }
    if (byte == 0x1B && index + 1 < text.size() && text[index + 1] == '[') {
      const std::size_t end =
          text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", index + 2);
      if (end == std::string::npos) break;
      if (text[end] == 'm') {
        std::vector<int> parameters;
        std::stringstream list(text.substr(index + 2, end - index - 2));
        std::string item;
        while (std::getline(list, item, ';')) parameters.push_back(item.empty() ? 0 : std::stoi(item));
        if (parameters.empty()) parameters.push_back(0);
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
            at += 2;
          }
        }
      }
      index = end + 1;
      continue;
    }
    const std::optional<Utf8Character> character = utf8_decode(text, index);
    const std::size_t length = character ? character->length : 1;
    Cell cell = state;
    cell.glyph = text.substr(index, length);
    rows.back().push_back(cell);
    index += length;
  }
  return rows;
}

inline std::string row_text(const Rows& rows, int row) {
  if (row < 1 || row > static_cast<int>(rows.size())) return "";
  std::string text;
  for (const Cell& cell : rows[static_cast<std::size_t>(row - 1)]) text += cell.glyph;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The cell at a row and column of the pane, counted from 1; a cell that the capture left out (a row's
// trailing blanks, a row past the last) is a blank in the default colours.
inline const Cell& cell_at(const Rows& rows, int row, int column) {
  static const Cell none;
  if (row < 1 || row > static_cast<int>(rows.size())) return none;
  const std::vector<Cell>& cells = rows[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(cells.size())) return none;
  return cells[static_cast<std::size_t>(column - 1)];
}

inline std::string screen_text(const Rows& rows) {
  std::string text;
  for (int row = 1; row <= static_cast<int>(rows.size()); ++row) text += row_text(rows, row) + "\n";
  return text;
}

// The PC colour (0 to 15) that a cell shows: terminals order red, green, blue where the PC orders blue,
// green, red; bright is either a colour of its own (16 colours) or bold (8 colours).
inline int pc_colour(int terminal_colour, bool bold) {
  constexpr int PcOfTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (terminal_colour < 0 || terminal_colour > 15) return -1;
  return PcOfTerminal[terminal_colour & 7] + ((terminal_colour & 8) != 0 || bold ? 8 : 0);
}

// A tmux server of its own, one session in it.
class Tmux {
 public:
  Tmux() { folder_.write_file("tmux.conf", "set -g status off\n"); }
  ~Tmux() { run_command(tmux() + " kill-server >/dev/null 2>&1"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // The folder the program starts in (and where the pane's shell records the terminal's modes).
  const std::filesystem::path& folder() const { return directory_; }

  // Runs the program in a pane of the given size under the terminal type. The pane's shell records
  // the terminal's modes before and after it and the program's exit status.
  void start(const std::string& program, const std::string& terminal_type, int columns = 80, int rows = 25) {
    // The shell stays after the program, so that the pane shows the terminal as the program left it.
    const std::string script =
        "stty -g > before; \"$0\"; echo $? > status.new; stty -g > after; mv status.new status; exec sleep "
        "3600";
    const std::string inner = "env -u ENV TERM=" + terminal_type +
                              " LANG=C.UTF-8 LC_ALL=C.UTF-8 SHELL=/bin/sh PS1=" + quoted("shell$ ") +
                              " sh -c " + quoted(script) + " " + quoted(program);
    const CommandResult result = run_command(
        tmux() + " new-session -d -s probe -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
        " -c " + quoted(directory_.string()) + " " + quoted(inner) + " 2>&1");
    ASSERT_EQ(result.status, 0) << result.output;
    // The server outlives a test that is ended from outside (a time limit) before it could end the
    // server itself: a session of the server's own ends it once this test's process has gone.
    const std::string watch = "while kill -0 " + std::to_string(getpid()) +
                              " 2>/dev/null; do sleep 1; done; " + tmux() + " kill-server";
    run_command(tmux() + " new-session -d -s watch " + quoted(watch) + " 2>&1");
  }

  Rows capture() { return parse_capture(run_command(tmux() + " capture-pane -p -e -t probe").output); }

  std::string format(const std::string& text) {
    std::string value = run_command(tmux() + " display-message -p -t probe " + quoted(text)).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  void send(const std::string& key) { run_command(tmux() + " send-keys -t probe " + quoted(key)); }
  void send_text(const std::string& text) { run_command(tmux() + " send-keys -t probe -l " + quoted(text)); }
  void resize(int columns, int rows) {
    run_command(tmux() + " resize-window -t probe -x " + std::to_string(columns) + " -y " +
                std::to_string(rows));
  }

  // Waits until the screen passes the test; the last screen stays in `last` for the failure message.
  bool wait_for(const std::function<bool(const Rows&)>& test) {
    const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
    for (;;) {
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
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string stat = file_text(entry.path() / "stat");
      const std::size_t name_end = stat.rfind(')');
      if (name_end == std::string::npos) continue;
      std::istringstream fields(stat.substr(name_end + 1));
      std::string state;
      std::string parent;
      fields >> state >> parent;
      if (parent == shell) return static_cast<pid_t>(std::stoi(name));
    }
    return 0;
  }

  std::string recorded(const std::string& name) {
    std::string text = file_text(directory_ / name);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // The terminal is as the shell left it: modes, screen, cursor and keypad.
  void expect_terminal_restored() {
    EXPECT_FALSE(recorded("before").empty());
    EXPECT_EQ(recorded("after"), recorded("before")) << "the terminal's modes";
    EXPECT_EQ(format("#{alternate_on}"), "0") << "the program's screen left";
    EXPECT_EQ(format("#{cursor_flag}"), "1") << "the cursor shown";
    EXPECT_EQ(format("#{keypad_cursor_flag}"), "0") << "the cursor keys in their normal mode";
  }

  Rows last;

 private:
  std::string tmux() const {
    return "env -u TMUX LC_ALL=C.UTF-8 tmux -u -S " + quoted((directory_ / "socket").string()) + " -f " +
           quoted((directory_ / "tmux.conf").string());
  }

  TemporaryFolder folder_;
  const std::filesystem::path& directory_ = folder_.path();
};

#define REQUIRE_TMUX() \
  if (!console::testing::tmux::tmux_available()) GTEST_SKIP() << "tmux is not installed"

}  // namespace console::testing::tmux
