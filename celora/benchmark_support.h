// The measuring kit of Celora's benchmarks (not tests): medians and ratios of figures taken in turns
// with their peers, the CPU time and the wake-ups of a process's threads read from the kernel's
// scheduler figures, a pseudo-terminal and a private X server for the programs and their peers.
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
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
