// terminal_benchmark: figures of the terminal backend, run by hand (not a test). A program runs on a
// pseudo-terminal of 80 by 25 that this process reads, and the figures are:
//   the bytes written for a full screen, a one-cell cursor move, a redraw that changed nothing, and a
//   poll with nothing drawn in between;
//   the CPU time the program uses while it waits 10 seconds for a key, once polling without pause as a
//   scan-code program does and once in a waiting read.
// Usage: terminal_benchmark [terminal type]   (xterm-256color when none is named)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/run.h"
#include "console/system_clock.h"
#include "console/terminal/terminal.h"

namespace {

constexpr double WAIT_SECONDS = 10;
constexpr int QUIET_MS = 300;  // the terminal's output is complete once nothing came for this long

// The program's side: each step ends by telling the reader its name and waiting for its answer.
int report_descriptor = -1;
int answer_descriptor = -1;

void step_done(const std::string& report) {
  const std::string line = report + "\n";
  if (write(report_descriptor, line.data(), line.size()) < 0) std::_Exit(3);
  char answer = 0;
  if (read(answer_descriptor, &answer, 1) != 1) std::_Exit(3);
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A screen like a spreadsheet's: a title, a header row, labelled rows of cells, a status row and a legend.
void draw_sheet() {
  console::TextConsole::set_colors(12, 0);
  console::TextConsole::locate(1, 1);
  console::TextConsole::print("BENCHMARK SHEET");
  console::TextConsole::set_colors(0, 7);
  console::TextConsole::locate(2, 1);
  console::TextConsole::print(std::string(80, ' '));
  for (int row = 3; row <= 22; ++row) {
    console::TextConsole::locate(row, 1);
    console::TextConsole::set_colors(0, 7);
    console::TextConsole::print(" " + std::to_string(row + 10) + " \xB3");
    console::TextConsole::set_colors(row == 3 ? 14 : 7, row == 3 ? 3 : 0);
    for (int column = 0; column < 8; ++column)
      console::TextConsole::print("  " + std::to_string(row * column) + ".00  ");
  }
  console::TextConsole::set_colors(2, 0);
  console::TextConsole::locate(23, 1);
  console::TextConsole::print("C00:R00 (blank) [ 0 ]");
  console::TextConsole::set_colors(14, 0);
  console::TextConsole::locate(24, 1);
  console::TextConsole::print(
      "F1=HELP F2=EDIT       F3=LOAD    F4=SAVE   F5=GOTO F6=INSERT F7=DELETE F8=DOS");
  console::TextConsole::locate(25, 1);
  console::TextConsole::print("F9=QUIT F10=CLEAR ALL F11=MEMORY F12=PRINT");
}

void measured_program() {
  draw_sheet();
  console::TextConsole::locate(10, 10);
  console::TextConsole::set_cursor_visible(true);
  console::Keyboard::read_key();
  step_done("full screen drawn");

  console::TextConsole::locate(10, 11);
  console::Keyboard::read_key();
  step_done("one-cell cursor move");

  draw_sheet();
  console::TextConsole::locate(10, 11);
  console::Keyboard::read_key();
  step_done("redraw that changed nothing");

  console::Keyboard::read_key();
  step_done("poll with nothing drawn");

  double start = cpu_seconds();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(WAIT_SECONDS);
  while (std::chrono::steady_clock::now() < until) {
    console::Keyboard::last_scan_code();
    console::Keyboard::read_key();
  }
  step_done("cpu polling " + std::to_string(cpu_seconds() - start));

  start = cpu_seconds();
  console::SystemClock::sleep(static_cast<int>(WAIT_SECONDS));
  step_done("cpu waiting " + std::to_string(cpu_seconds() - start));
  console::Process::end();
}

// The reader's side.
std::size_t drain_until_quiet(int terminal) {
  std::size_t bytes = 0;
  char buffer[4096];
  for (;;) {
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, QUIET_MS) <= 0) return bytes;
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count <= 0) return bytes;
    bytes += static_cast<std::size_t>(count);
  }
}

int run_reader(const char* self, const std::string& terminal_type) {
  int reports[2];
  int answers[2];
  if (pipe(reports) != 0 || pipe(answers) != 0) return 1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (child == 0) {
    setenv("TERM", terminal_type.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("CONSOLE_KEYS");
    const std::string report_text = std::to_string(reports[1]);
    const std::string answer_text = std::to_string(answers[0]);
    execl("/proc/self/exe", self, "--program", report_text.c_str(), answer_text.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(reports[1]);
  close(answers[0]);
  std::printf("terminal type %s, 80 by 25\n", terminal_type.c_str());
  std::FILE* report_stream = fdopen(reports[0], "r");
  std::size_t waiting_bytes = 0;
  char line[256];
  for (;;) {
    // Whatever the terminal receives while the program works belongs to the step it is in.
    pollfd ready[2] = {{terminal, POLLIN, 0}, {reports[0], POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) break;
    if (ready[0].revents & POLLIN) {
      char buffer[4096];
      const ssize_t count = read(terminal, buffer, sizeof buffer);
      if (count > 0) waiting_bytes += static_cast<std::size_t>(count);
    }
    if ((ready[1].revents & (POLLIN | POLLHUP)) == 0) continue;
    if (std::fgets(line, sizeof line, report_stream) == nullptr) break;
    std::string report = line;
    report.pop_back();
    const std::size_t bytes = waiting_bytes + drain_until_quiet(terminal);
    waiting_bytes = 0;
    if (report.rfind("cpu ", 0) == 0) {
      const std::string kind = report.substr(4, report.find(' ', 4) - 4);
      const double seconds = std::atof(report.c_str() + report.rfind(' ') + 1);
      std::printf("CPU while waiting %.0f s for a key (%s): %.3f s, %.2f %% of one core; %zu bytes written\n",
                  WAIT_SECONDS, kind == "polling" ? "polling without pause" : "in a waiting read", seconds,
                  100.0 * seconds / WAIT_SECONDS, bytes);
    } else {
      std::printf("%-28s %6zu bytes\n", (report + ":").c_str(), bytes);
    }
    std::fflush(stdout);
    const char answer = 'k';
    if (write(answers[1], &answer, 1) != 1) break;
  }
  drain_until_quiet(terminal);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--program") == 0) {
    report_descriptor = std::atoi(argv[2]);
    answer_descriptor = std::atoi(argv[3]);
    char* program_argv[] = {argv[0], nullptr};
    return console::run_program(measured_program, {console::Flavour::dos, "terminal_benchmark", 1,
                                                   program_argv, console::terminal_backend});
  }
  return run_reader(argv[0], argc > 1 ? argv[1] : "xterm-256color");
}
