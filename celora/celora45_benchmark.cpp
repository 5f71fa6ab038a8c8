// celora45_benchmark: the figures of celora45, each beside its peer measured in the same run, as medians
// of rounds taken in turns, with their ratios (a program run by hand, not a test):
//   - CPU per redraw of a screen holding 160 numbers (headless), beside the same cells formatted and
//     drawn into a screen by plain C;
//   - on a pseudo-terminal of 80 by 25 (TERM xterm-256color): the bytes of a one-cell cursor move and of
//     a key that changes nothing, beside an ncursesw program that draws the same two screens in the same
//     colours; the CPU and the wake-ups of 10 seconds' wait for a key, beside a loop of 100 ms polls and
//     a blocking read.
// Usage: celora45_benchmark [rounds]   (5 when not given)
#include <curses.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "celora/benchmark_support.h"
#include "celora/state.h"
#include "console/console.h"
#include "console/run.h"

namespace {

using namespace celora::benchmark;
namespace fs = std::filesystem;

constexpr int REDRAWS_PER_ROUND = 100;
constexpr double WARM_SECONDS = 0.5;
constexpr double IDLE_SECONDS = 10;
constexpr int QUIET_MS = 400;

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// --- Redraw --------------------------------------------------------------------------------------

// The same screen by plain C: labels, headers and 160 numbers formatted with snprintf into cells.
struct PlainScreen {
  static constexpr std::size_t CELLS = std::size_t{25} * 80;
  std::array<char, CELLS> text{};
  std::array<unsigned char, CELLS> colours{};
};

void plain_redraw(PlainScreen& screen, const std::vector<double>& values) {
  char field[32];
  std::memset(screen.text.data(), ' ', screen.text.size());
  std::memset(screen.colours.data(), 0x07, screen.colours.size());
  std::memcpy(screen.text.data(), "CELORA 4.5 BRAMBLEY LOFT WORKS", 30);
  for (std::size_t column = 0; column < 8; ++column) {
    std::snprintf(field, sizeof field, "|   %02zu   ", column);
    std::memcpy(screen.text.data() + 80 + 4 + column * 9, field, 9);
  }
  for (std::size_t row = 0; row < 20; ++row) {
    std::snprintf(field, sizeof field, " %02zu |", row);
    std::memcpy(screen.text.data() + (row + 2) * 80, field, 5);
    for (std::size_t column = 0; column < 8; ++column) {
      const double value = values[column * 20 + row];
      const int written = row % 5 == 4 ? std::snprintf(field, sizeof field, "%9.0f", value)
                                       : std::snprintf(field, sizeof field, "%9.2f", value);
      const std::size_t at = (row + 2) * 80 + 5 + column * 9;
      std::memcpy(screen.text.data() + at, field, static_cast<std::size_t>(std::min(written, 9)));
      std::memset(screen.colours.data() + at, row == 0 && column == 0 ? 0x3E : 0x07, 9);
    }
  }
}

struct RedrawFigures {
  std::vector<double> ours;
  std::vector<double> plain;
};

RedrawFigures measure_redraws(int rounds) {
  RedrawFigures figures;
  const fs::path folder = fs::temp_directory_path() / ("celora45-benchmark-" + std::to_string(getpid()));
  fs::create_directories(folder);
  console::HeadlessOptions options;
  options.directory = folder.string();
  console::run_headless(
      [&] {
        celora::reset_program_state();
        celora::fill_fraction_tolerance();
        fill_visible_cells();
        std::vector<double> values;
        values.reserve(160);
        for (int index = 0; index < 160; ++index) values.push_back(index * 37.25 - 1500.125);
        PlainScreen plain;
        // Both sides run for a while before they are timed, so that neither is timed on a processor
        // still at its idle clock or on cold caches.
        for (const double warm_until = thread_cpu_seconds() + WARM_SECONDS;
             thread_cpu_seconds() < warm_until;) {
          celora::redraw();
          plain_redraw(plain, values);
        }
        for (int round = 0; round < rounds; ++round) {
          double start = thread_cpu_seconds();
          for (int redraw = 0; redraw < REDRAWS_PER_ROUND; ++redraw) celora::redraw();
          figures.ours.push_back((thread_cpu_seconds() - start) / REDRAWS_PER_ROUND);
          start = thread_cpu_seconds();
          for (int redraw = 0; redraw < REDRAWS_PER_ROUND; ++redraw) {
            plain_redraw(plain, values);
            // The result is used, so that the work is not left out.
            if (plain.text[0] == 0) std::abort();
          }
          figures.plain.push_back((thread_cpu_seconds() - start) / REDRAWS_PER_ROUND);
        }
      },
      console::Flavour::dos, options);
  fs::remove_all(folder);
  return figures;
}

// --- The terminal --------------------------------------------------------------------------------

struct Terminal {
  pid_t child = -1;
  int fd = -1;
};

// Runs the command on a new pseudo-terminal of 80 by 25 in the folder.
Terminal start_on_terminal(const std::vector<std::string>& command, const fs::path& folder) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Terminal terminal;
  terminal.child = forkpty(&terminal.fd, nullptr, nullptr, &size);
  if (terminal.child == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("CONSOLE_KEYS");
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return terminal;
}

std::size_t key_bytes(const Terminal& terminal, const std::string& key) {
  if (write(terminal.fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) return 0;
  return drain(terminal.fd, QUIET_MS).size();
}

struct Idle {
  double cpu_percent = 0;
  double wakeups_per_second = 0;
};

Idle measure_idle(const Terminal& terminal) {
  drain(terminal.fd, QUIET_MS);
  const ThreadFigures before = process_figures(terminal.child);
  const auto start = std::chrono::steady_clock::now();
  while (seconds_since(start) < IDLE_SECONDS) drain(terminal.fd, 200);
  const ThreadFigures after = process_figures(terminal.child);
  const double seconds = seconds_since(start);
  return {100.0 * (after.cpu_seconds - before.cpu_seconds) / seconds,
          static_cast<double>(after.runs - before.runs) / seconds};
}

// The two screens of a cursor move, as the headless console dumps them: 25 rows of text and of colours.
struct Screens {
  std::vector<std::string> text;  // rows of UTF-8 text, screen after screen
  std::vector<std::string> colours;
};

Screens move_screens(const fs::path& folder) {
  console::HeadlessOptions options;
  options.directory = folder.string();
  options.script = " {dump}{Right}{dump}{Left}";
  const console::HeadlessResult result =
      console::run_headless(celora::start_up, console::Flavour::dos, options);
  Screens screens;
  for (std::size_t dump = 0; dump < 2 && dump < result.dumps.size(); ++dump) {
    std::istringstream lines(result.dumps[dump]);
    std::string line;
    while (std::getline(lines, line) && line != "text") {
    }
    for (int row = 0; row < 25 && std::getline(lines, line); ++row) screens.text.push_back(line);
    std::getline(lines, line);  // "attr"
    for (int row = 0; row < 25 && std::getline(lines, line); ++row) screens.colours.push_back(line);
  }
  return screens;
}

// The peer: an ncursesw program that draws the screens in the same colours, every colour an explicit
// pair; it shows the first, and the next one after each key.
int ncurses_peer(const char* screens_file) {
  std::setlocale(LC_ALL, "C.UTF-8");
  std::ifstream input(screens_file);
  Screens screens;
  std::string line;
  for (int row = 0; row < 50 && std::getline(input, line); ++row) screens.text.push_back(line);
  for (int row = 0; row < 50 && std::getline(input, line); ++row) screens.colours.push_back(line);
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  use_default_colors();
  constexpr int TERMINAL_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int foreground = TERMINAL_OF_PC[attribute & 7] + (attribute & 8);
    init_pair(static_cast<short>(attribute + 1), static_cast<short>(foreground),
              static_cast<short>(TERMINAL_OF_PC[(attribute >> 4) & 7]));
  }
  for (std::size_t screen = 0; screen * 25 < screens.text.size(); ++screen) {
    for (int row = 0; row < 25; ++row) {
      std::vector<wchar_t> wide(200, L'\0');
      std::mbstowcs(wide.data(), screens.text[screen * 25 + static_cast<std::size_t>(row)].c_str(), 199);
      const std::string& colours = screens.colours[screen * 25 + static_cast<std::size_t>(row)];
      for (int column = 0; column < 80; ++column) {
        const int attribute = std::stoi(colours.substr(static_cast<std::size_t>(column) * 2, 2), nullptr, 16);
        const wchar_t text[2] = {wide[static_cast<std::size_t>(column)], L'\0'};
        cchar_t cell;
        setcchar(&cell, text, (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL,
                 static_cast<short>((attribute & 0x7F) + 1), nullptr);
        mvadd_wchnstr(row, column, &cell, 1);
      }
    }
    refresh();
    getch();
  }
  endwin();
  return 0;
}

int poll_loop_peer() {
  termios modes{};
  tcgetattr(0, &modes);
  cfmakeraw(&modes);
  tcsetattr(0, TCSANOW, &modes);
  for (;;) {
    pollfd input{0, POLLIN, 0};
    if (poll(&input, 1, 100) > 0) return 0;
  }
}

int blocking_read_peer() {
  termios modes{};
  tcgetattr(0, &modes);
  cfmakeraw(&modes);
  tcsetattr(0, TCSANOW, &modes);
  char key = 0;
  return read(0, &key, 1) >= 0 ? 0 : 1;
}

void run(int rounds, const char* self) {
  std::printf("celora45: %d rounds, medians; 80 by 25 pseudo-terminal, TERM=xterm-256color\n", rounds);
  const RedrawFigures redraws = measure_redraws(rounds);
  print_figure("CPU per redraw of a screen holding 160 numbers (headless)", median(redraws.ours) * 1e6, "us",
               "the same cells formatted and drawn by plain C", median(redraws.plain) * 1e6, "<= 100 us");

  const fs::path folder = fs::temp_directory_path() / ("celora45-terminal-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const Screens screens = move_screens(folder);
  const fs::path screens_file = folder / "screens.txt";
  {
    std::ofstream out(screens_file);
    for (const std::string& row : screens.text) out << row << '\n';
    for (const std::string& row : screens.colours) out << row << '\n';
  }
  std::vector<double> move_bytes;
  std::vector<double> nothing_bytes;
  std::vector<double> peer_move_bytes;
  std::vector<double> ours_cpu;
  std::vector<double> ours_wakeups;
  std::vector<double> poll_cpu;
  std::vector<double> poll_wakeups;
  std::vector<double> read_cpu;
  std::vector<double> read_wakeups;
  for (int round = 0; round < rounds; ++round) {
    const Terminal ours = start_on_terminal({CELORA45_PATH}, folder);
    drain(ours.fd, QUIET_MS);
    key_bytes(ours, " ");  // past the message of the missing settings file
    move_bytes.push_back(static_cast<double>(key_bytes(ours, "\x1b[C")));
    key_bytes(ours, "\x1b[D");
    nothing_bytes.push_back(static_cast<double>(key_bytes(ours, "x")));  // the clipboard was empty
    const Idle idle = measure_idle(ours);
    ours_cpu.push_back(idle.cpu_percent);
    ours_wakeups.push_back(idle.wakeups_per_second);
    end_child(ours.child);
    close(ours.fd);

    const Terminal peer = start_on_terminal({self, "--peer-ncurses", screens_file.string()}, folder);
    drain(peer.fd, QUIET_MS);
    peer_move_bytes.push_back(static_cast<double>(key_bytes(peer, " ")));
    end_child(peer.child);
    close(peer.fd);

    const Terminal poller = start_on_terminal({self, "--peer-poll-loop"}, folder);
    const Idle polling = measure_idle(poller);
    poll_cpu.push_back(polling.cpu_percent);
    poll_wakeups.push_back(polling.wakeups_per_second);
    end_child(poller.child);
    close(poller.fd);

    const Terminal reader = start_on_terminal({self, "--peer-blocking-read"}, folder);
    const Idle reading = measure_idle(reader);
    read_cpu.push_back(reading.cpu_percent);
    read_wakeups.push_back(reading.wakeups_per_second);
    end_child(reader.child);
    close(reader.fd);
  }
  print_figure("terminal bytes per one-cell cursor move", median(move_bytes), "B",
               "ncursesw program drawing the same grid", median(peer_move_bytes), "<= peer");
  print_figure("terminal bytes for a key that changes nothing", median(nothing_bytes), "B", "(0 B)", 0,
               "0 B");
  print_figure("idle, waiting 10 s for a key: CPU", median(ours_cpu), "%", "a 100 ms poll loop",
               median(poll_cpu), "<= 0.03 %");
  print_figure("idle, waiting 10 s for a key: CPU", median(ours_cpu), "%", "a blocking read",
               median(read_cpu), "<= 0.03 %");
  print_figure("idle, waiting 10 s for a key: wake-ups", median(ours_wakeups), "/s", "a 100 ms poll loop",
               median(poll_wakeups), "-");
  print_figure("idle, waiting 10 s for a key: wake-ups", median(ours_wakeups), "/s", "a blocking read",
               median(read_wakeups), "-");
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--peer-ncurses") == 0) return ncurses_peer(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--peer-poll-loop") == 0) return poll_loop_peer();
  if (argc == 2 && std::strcmp(argv[1], "--peer-blocking-read") == 0) return blocking_read_peer();
  const std::optional<int> rounds = rounds_argument(argc, argv, "celora45_benchmark");
  if (!rounds) return 2;
  const std::string self = own_path();
  if (self.empty()) return 1;
  run(*rounds, self.c_str());
  return 0;
}
