// Benchmark (not a test): the CPU time that a program costs while it waits for a key in the window console.
// The program draws a full screen and then polls for a key without pause, as the programs' main loops do
// (the latest scan code, then one key read), and the process's CPU time (all of its threads: the program's,
// the event loop's, the renderer's) is measured over the wait.
//
//   window_benchmark [SECONDS]      (on a display, e.g. under xvfb-run -a; default 10 seconds)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/run.h"
#include "console/window/window.h"

namespace {

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double wait_seconds = 10.0;
double used = 0;
double waited = 0;
long long polls = 0;
bool key_came = false;

void draw_full_screen() {
  using console::TextConsole;
  TextConsole::set_title("window benchmark");
  TextConsole::use_font(TextConsole::load_font("", 20, "monospace,bold"));
  for (int row = 1; row <= console::SCREEN_ROWS; ++row) {
    for (int column = 1; column <= console::SCREEN_COLUMNS; ++column) {
      const auto character = static_cast<std::uint8_t>('A' + (row * 7 + column) % 26);
      const auto attribute = static_cast<console::TextAttribute>(((row + column) % 7 + 1) << 4 | 0x0F);
      TextConsole::write_cell(row, column, {character, attribute});
    }
  }
}

void waiting_program() {
  using Clock = std::chrono::steady_clock;
  draw_full_screen();
  const auto poll_for = [](double seconds) {
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
      ++polls;
      const int scan_code = console::Keyboard::last_scan_code();
      if (!console::Keyboard::read_key().empty() || (scan_code != 0 && scan_code < console::scan::RELEASE)) {
        key_came = true;
      }
    }
  };
  poll_for(1.0);  // the window opens and shows its first picture
  polls = 0;
  const double cpu_before = cpu_seconds();
  const auto start = Clock::now();
  poll_for(wait_seconds);
  used = cpu_seconds() - cpu_before;
  waited = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) wait_seconds = std::atof(argv[1]);
  if (!(wait_seconds > 0.0 && wait_seconds <= 3600.0)) {
    std::fprintf(stderr, "usage: window_benchmark [SECONDS], 0 < SECONDS <= 3600\n");
    return 2;
  }
  console::RunOptions options;
  options.flavour = console::Flavour::windows;
  options.program_name = "window_benchmark";
  options.interactive_backend = console::window_backend;
  const int status = console::run_program(waiting_program, options);
  std::printf(
      "waiting for a key for %.1f s: %.3f s of CPU time, %.2f%% of one core (target: under 1%%); %lld "
      "polls%s\n",
      waited, used, waited > 0 ? 100.0 * used / waited : 0.0, polls,
      key_came ? " (a key came meanwhile)" : "");
  return status;
}
