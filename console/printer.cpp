// The printer: the sinks behind LPT1 to LPT3 (a file appended to, or a command the job is piped to),
// the line widths of the printer devices, and the Printer that Velta prints through.
#include "console/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <memory>
#include <optional>

#include "console/internal/file_names.h"
#include "console/internal/printer_sink.h"
#include "console/internal/run_state.h"
#include "console/text_file.h"

extern char** environ;

namespace console {

namespace {

constexpr int PRINTER_COUNT = 3;
constexpr int DEFAULT_PRINTER_WIDTH = 80;

bool is_line_width(int columns) {
  return columns >= 1 && columns <= 255;
}

std::array<int, PRINTER_COUNT> device_widths{};  // 0: no width

// Velta's printer: one job on LPT1, open from the first byte printed until close_all or the end of
// the run, so that a piped command receives the whole printout as one job.
std::unique_ptr<detail::PrinterSink> printer_job;
detail::OutputColumn printer_column{0, DEFAULT_PRINTER_WIDTH};

void send_to_printer(const std::string& bytes) {
  if (!printer_job) printer_job = std::make_unique<detail::PrinterSink>(1);
  try {
    printer_job->write(bytes);
  } catch (const RunError&) {
    printer_job.reset();  // the next print tries the sink again
    throw;
  }
}

// Writes to a pipe whose reader may be gone without letting SIGPIPE end the program: the signal is
// blocked on this thread while writing and a SIGPIPE that the write raised is taken away again.
ssize_t write_without_sigpipe(int fd, const char* bytes, std::size_t size) {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  sigset_t old_mask;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  const ssize_t written = ::write(fd, bytes, size);
  const int write_error = errno;
  if (written < 0 && write_error == EPIPE && !was_pending) {
    const timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = write_error;
  return written;
}

double printer_wait_seconds = 30;

double real_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Ends a printer command and everything it started (it runs in a process group of its own) and takes
// its end status.
void end_command(pid_t child) {
  ::kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// Waits for a printer command to end, at most the printer's wait and never once the run is stopping;
// the status of its end, or nothing when it had to be ended.
std::optional<int> status_at_end(pid_t child, bool run_stopping) {
  const double deadline = real_seconds() + printer_wait_seconds;
  int pause_ms = 1;
  for (;;) {
    int status = 0;
    const pid_t waited = waitpid(child, &status, WNOHANG);
    if (waited == child) return status;
    if (waited < 0 && errno != EINTR) return std::nullopt;  // not ours to wait for any more
    if (run_stopping || detail::backend().closed() || real_seconds() >= deadline) {
      end_command(child);
      return std::nullopt;
    }
    ::poll(nullptr, 0, pause_ms);
    pause_ms = std::min(pause_ms * 2, 20);
  }
}

}  // namespace

namespace detail {

double printer_wait() {
  return printer_wait_seconds;
}

void set_printer_wait(double seconds) {
  printer_wait_seconds = seconds;
}

int device_width(int printer) {
  return printer >= 1 && printer <= PRINTER_COUNT ? device_widths[static_cast<std::size_t>(printer - 1)] : 0;
}

void set_device_width_of(int printer, int columns) {
  if (printer >= 1 && printer <= PRINTER_COUNT)
    device_widths[static_cast<std::size_t>(printer - 1)] = columns;
}

PrinterSink::PrinterSink(int printer) {
  const std::string setting = environment("CONSOLE_LPT" + std::to_string(printer));
  if (!setting.empty() && setting.front() == '|') {
    // The command comes from the user's own environment, never from program text.
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) RunError::raise(run_error::DEVICE_FAULT);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The command runs in the run's folder, where relative names of the program also lead.
    const std::string folder = current_directory();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // A process group of its own, so that a command that has to be ended goes with all it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string command = setting.substr(1);
    char shell[] = "/bin/sh";
    char option[] = "-c";
    char* arguments[] = {shell, option, command.data(), nullptr};
    const int spawned = posix_spawn(&child_, shell, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[0]);
    if (spawned != 0) {
      ::close(pipe_ends[1]);
      child_ = -1;
      RunError::raise(run_error::DEVICE_FAULT);
    }
    // Writes never block: a command that takes no bytes is waited for in steps (see write).
    fd_ = pipe_ends[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return;
  }
  std::filesystem::path path = setting.empty()
                                   ? std::filesystem::path("LPT" + std::to_string(printer) + ".PRN")
                                   : std::filesystem::path(setting);
  if (path.is_relative()) path = std::filesystem::path(current_directory()) / path;
  // Not blocking: a named pipe without a reader fails at once, one whose reader stops is waited for.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) RunError::raise(run_error::DEVICE_FAULT);
}

PrinterSink::~PrinterSink() {
  close_quietly();
}

// A sink that takes no byte for the printer's wait has timed out: its command is ended and the print
// fails with 24. While it waits the run can still end (its time limit, a closed window).
void PrinterSink::write(std::string_view bytes) {
  if (fd_ < 0) RunError::raise(run_error::DEVICE_FAULT);
  double last_progress = real_seconds();
  while (!bytes.empty()) {
    const ssize_t written = write_without_sigpipe(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      last_progress = real_seconds();
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) RunError::raise(run_error::DEVICE_FAULT);
    check_stop_while_waiting();
    if (real_seconds() - last_progress >= printer_wait_seconds) {
      end(true);
      RunError::raise(run_error::DEVICE_TIMEOUT);
    }
    constexpr int POLL_STEP_MS = 20;
    pollfd ready{fd_, POLLOUT, 0};
    ::poll(&ready, 1, POLL_STEP_MS);
  }
}

void PrinterSink::close() {
  const std::optional<RunError> failure = end(false);
  if (failure) throw *failure;
}

void PrinterSink::close_quietly() {
  end(false);
}

std::optional<RunError> PrinterSink::end(bool at_once) {
  bool failed = false;
  if (fd_ >= 0) {
    failed = ::close(fd_) != 0 && errno != EINTR;
    fd_ = -1;
  }
  if (child_ > 0) {
    const pid_t child = child_;
    child_ = -1;
    const std::optional<int> status = status_at_end(child, at_once);
    if (!status) return RunError{run_error::DEVICE_TIMEOUT, current_place()};
    failed = failed || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0;
  }
  if (failed) return RunError{run_error::DEVICE_FAULT, current_place()};
  return std::nullopt;
}

void end_printer_job(bool quietly, bool reset) {
  std::unique_ptr<PrinterSink> job = std::move(printer_job);
  printer_column.column = 0;
  if (reset) {
    printer_column.width = DEFAULT_PRINTER_WIDTH;
    device_widths.fill(0);
  }
  if (!job) return;
  if (quietly) {
    job->close_quietly();
  } else {
    job->close();
  }
}

}  // namespace detail

void Printer::print(const std::string& text) {
  send_to_printer(printer_column.feed(text));
}

void Printer::new_line() {
  send_to_printer(printer_column.end_line());
}

void Printer::set_width(int columns) {
  if (!is_line_width(columns)) RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
  printer_column.width = columns;
}

void Printer::set_device_width(const std::string& device, int columns) {
  if (!is_line_width(columns)) RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
  const detail::ResolvedName resolved = detail::resolve_name(device);
  if (resolved.device == detail::Device::none) RunError::raise(run_error::BAD_FILE_NAME);  // not a device
  detail::set_device_width_of(detail::printer_number(resolved.device), columns);
}

}  // namespace console
