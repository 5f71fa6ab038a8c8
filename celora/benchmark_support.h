// The measuring kit of Celora's benchmarks (not tests): medians and ratios of figures taken in turns
// with their peers, the CPU time and the wake-ups of a process's threads read from the kernel's
// scheduler figures, a pseudo-terminal and a private X server for the programs and their peers, the
// screen of numbers that a redraw is timed on, and the command line's rounds.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "celora/state.h"
#include "console/console.h"

namespace celora::benchmark {

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One line of the table: the figure, ours and the peer's medians, their ratio and the target.
inline void print_figure(const std::string& figure, double ours, const std::string& unit,
                         const std::string& peer, double peer_value, const std::string& target) {
  const double ratio = peer_value > 0 ? ours / peer_value : 0;
  std::printf("%-58s %12.4g %-6s | %-44s %12.4g %-6s | ratio %8.3f | target %s\n", figure.c_str(), ours,
              unit.c_str(), peer.c_str(), peer_value, unit.c_str(), ratio, target.c_str());
  std::fflush(stdout);
}

// The 160 visible cells of a redraw's screen: numbers of the grid's two pictures, some negative, every
// fifth row in the integer format.
inline void fill_visible_cells() {
  for (int column = 0; column < celora::VISIBLE_COLUMNS; ++column) {
    for (int row = 0; row < celora::VISIBLE_ROWS; ++row) {
      const double value = (column * 20 + row) * 37.25 - 1500.125;
      celora::cell_text[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
          (row % 5 == 4 ? "%=" : "=") + console::NumberText::write_form(static_cast<float>(value));
    }
  }
}

// The rounds asked for on the command line (5 when none), or nothing (and the usage written) when
// they lie outside 1 to 100.
inline std::optional<int> rounds_argument(int argc, char** argv, const char* program) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  if (rounds >= 1 && rounds <= 100) return rounds;
  std::fprintf(stderr, "usage: %s [rounds 1 to 100]\n", program);
  return std::nullopt;
}

// This program's own file, which starts the peers as other processes; empty when it cannot be read.
inline std::string own_path() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds and the number of times a thread was put on a processor, summed over every thread of a
// process (the scheduler's own figures, in nanoseconds), leaving out the threads named.
struct ThreadFigures {
  double cpu_seconds = 0;
  long long runs = 0;
};

inline ThreadFigures process_figures(pid_t pid, const std::vector<pid_t>& left_out = {}) {
  ThreadFigures figures;
  const std::string folder = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(folder.c_str());
  if (tasks == nullptr) return figures;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const pid_t thread = static_cast<pid_t>(std::atoi(entry->d_name));
    if (std::find(left_out.begin(), left_out.end(), thread) != left_out.end()) continue;
    std::ifstream schedstat(folder + "/" + entry->d_name + "/schedstat");
    long long run_ns = 0;
    long long wait_ns = 0;
    long long runs = 0;
    if (schedstat >> run_ns >> wait_ns >> runs) {
      figures.cpu_seconds += static_cast<double>(run_ns) / 1e9;
      figures.runs += runs;
    }
  }
  closedir(tasks);
  return figures;
}

// Bytes that come from a descriptor until nothing came for `quiet_ms`.
inline std::string drain(int fd, int quiet_ms) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, quiet_ms) <= 0) return bytes;
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

inline void end_child(pid_t child) {
  if (child <= 0) return;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace celora::benchmark
