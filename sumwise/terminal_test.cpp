// The program in a real terminal: sumwise started in a tmux pane of 80 by 25 shows its splash screen, takes
// a key typed there and shows the empty sheet with its live status line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifndef SUMWISE_PATH
#define SUMWISE_PATH ""
#endif

namespace {

constexpr std::chrono::seconds PATIENCE{60};  // room for a loaded machine
constexpr std::chrono::milliseconds POLL_INTERVAL{20};

std::string quoted(const std::string& text) {
  std::string result = "'";
  for (const char character : text)
    result += character == '\'' ? std::string("'\\''") : std::string(1, character);
  return result + "'";
}

struct CommandResult {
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
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A tmux server of its own with one pane that runs the program in a folder of its own.
class Pane {
 public:
  Pane() {
    char pattern[] = "/tmp/sumwise-terminal-XXXXXX";
    directory_ = mkdtemp(pattern);
    std::ofstream(directory_ / "tmux.conf") << "set -g status off\n";
  }
  ~Pane() {
    run_command(tmux() + " kill-server >/dev/null 2>&1");
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  bool start(const std::string& program) {
    const std::string inner =
        "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 " + quoted(program) + "; exec sleep 3600";
    const CommandResult started = run_command(tmux() + " new-session -d -s sheet -x 80 -y 25 -c " +
                                              quoted(directory_.string()) + " " + quoted(inner) + " 2>&1");
    // The server goes with this test's process, also when the test is ended from outside.
    const std::string watch = "while kill -0 " + std::to_string(getpid()) +
                              " 2>/dev/null; do sleep 1; done; " + tmux() + " kill-server";
    run_command(tmux() + " new-session -d -s watch " + quoted(watch) + " 2>&1");
    return started.status == 0;
  }

  // The pane's rows as UTF-8 text without their trailing blanks.
  std::vector<std::string> capture() {
    const std::string text = run_command(tmux() + " capture-pane -p -t sheet").output;
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      rows.push_back(text.substr(start, end - start));
    }
    return rows;
  }

  void send(const std::string& key) { run_command(tmux() + " send-keys -t sheet " + quoted(key)); }

  // Waits until a row of the pane reads the text (at the row's start).
  bool wait_for_row(int row, const std::string& text) {
    const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
    for (;;) {
      last = capture();
      if (static_cast<int>(last.size()) >= row &&
          last[static_cast<std::size_t>(row - 1)].rfind(text, 0) == 0) {
        return true;
      }
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(POLL_INTERVAL);
    }
  }

  std::string screen() const {
    std::string text;
    for (const std::string& row : last) text += row + "\n";
    return text;
  }

  std::vector<std::string> last;

 private:
  std::string tmux() const {
    return "env -u TMUX LC_ALL=C.UTF-8 tmux -u -S " + quoted((directory_ / "socket").string()) + " -f " +
           quoted((directory_ / "tmux.conf").string());
  }
  std::filesystem::path directory_;
};

TEST(SumwiseTerminal, StartsWithItsSplashScreenAndShowsTheSheetAfterAKey) {
  if (run_command("tmux -V >/dev/null 2>&1").status != 0) GTEST_SKIP() << "no tmux";
  ASSERT_NE(std::string(SUMWISE_PATH), "");
  Pane pane;
  ASSERT_TRUE(pane.start(SUMWISE_PATH));
  ASSERT_TRUE(pane.wait_for_row(24, "22▌                          Press any key to continue"))
      << pane.screen();
  EXPECT_EQ(pane.last.at(3), "02▌                  ┌──────────────────────────────────────┐");
  EXPECT_EQ(pane.last.at(4), "03▌                  │               Sumwise                │");
  EXPECT_EQ(pane.last.at(8), "07▌                  │          Fernhill Tally Labs         │");
  EXPECT_EQ(pane.last.at(20), "19▌                             Personal Computer");
  pane.send("x");
  ASSERT_TRUE(pane.wait_for_row(25, "Sumwise 1.05│")) << pane.screen();
  EXPECT_EQ(pane.last.at(0), "A01=(blank)");
  EXPECT_EQ(pane.last.at(1), "  ███ A ██████ B ██████ C ██████ D ██████ E ██████ F ██████ G ██████ H ██████");
  EXPECT_EQ(pane.last.at(2), "01▌");
  EXPECT_EQ(pane.last.at(23), "22▌");
  EXPECT_NE(pane.last.at(24).find("│Mem:  64kB║Caps On │Scroll Off│Cursor ║COLOR│R"), std::string::npos)
      << pane.last.at(24);
  pane.send("Right");
  EXPECT_TRUE(pane.wait_for_row(1, "B01=(blank)")) << pane.screen();
}

}  // namespace
