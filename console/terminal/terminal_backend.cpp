// The terminal backend: the process's own terminal opened in a UTF-8 locale, the screen drawn and keys
// read through a TerminalScreen, the clock, the shell, and the terminal restored on every way out:
// the program's end, a fatal failure, exit, and the signals that end a process.
#include <errno.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/internal/clock.h"
#include "console/internal/idle_pacer.h"
#include "console/internal/screen_model.h"
#include "console/run.h"
#include "console/terminal/terminal.h"
#include "console/terminal/terminal_screen.h"

namespace console {

namespace {

// The programs tell the user to type EXIT to come back, so the shell is started with a small startup
// file that first reads the user's own one and then makes EXIT mean exit. Empty when it cannot be
// written: the shell then starts as it is.
std::string write_exit_startup_file() {
  const char* folder = std::getenv("TMPDIR");
  std::string path =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/console-shell-XXXXXX";
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) return {};
  const char* user_env = std::getenv("ENV");
  std::string text;
  if (user_env != nullptr && *user_env != '\0') text += ". \"" + std::string(user_env) + "\"\n";
  text += "if [ -n \"$BASH_VERSION\" ] && [ -r \"$HOME/.bashrc\" ]; then . \"$HOME/.bashrc\"; fi\n";
  text += "alias EXIT=exit\n";
  const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(descriptor);
  if (!written) {
    unlink(path.c_str());
    return {};
  }
  return path;
}

using detail::IdlePacer;
using terminal::ColourDepth;
using terminal::TerminalScreen;

// What a signal handler needs to put the terminal back without the terminal library, which is not
// safe to call from a handler: prepared bytes and the terminal's modes from before the start.
struct EmergencyRestore {
  volatile sig_atomic_t armed = 0;
  std::array<char, 512> bytes{};
  std::size_t length = 0;
  termios modes{};
  bool have_modes = false;
};

EmergencyRestore emergency;

// The signals that end a process by default and after which the terminal must be usable again.
constexpr std::array<int, 5> EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

extern "C" void restore_terminal_and_end(int signal_number) {
  if (emergency.armed) {
    emergency.armed = 0;
    std::size_t written = 0;
    while (written < emergency.length) {
      const ssize_t count =
          write(STDOUT_FILENO, emergency.bytes.data() + written, emergency.length - written);
      if (count <= 0 && errno != EINTR) break;
      if (count > 0) written += static_cast<std::size_t>(count);
    }
    if (emergency.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &emergency.modes);
  }
  // The signal ends the process as it would have without this handler (its status tells the parent).
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = restore_terminal_and_end;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : EndingSignals) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : EndingSignals) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    // A signal that the parent chose to ignore (nohup) stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

void arm_emergency_restore(const std::string& bytes) {
  emergency.armed = 0;
  emergency.length = std::min(bytes.size(), emergency.bytes.size());
  std::memcpy(emergency.bytes.data(), bytes.data(), emergency.length);
  emergency.armed = 1;
}

// Ends the process from inside the run, when the terminal is gone.
[[noreturn]] void end_without_terminal(const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
  std::exit(EXIT_NO_SCREEN);
}

// Wide characters reach the terminal as UTF-8 only in a UTF-8 locale. The character type alone is
// set, so that numbers and everything else stay as the programs expect them.
void use_utf8_characters() {
  auto is_utf8 = [] {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  };
  if (std::setlocale(LC_CTYPE, "") != nullptr && is_utf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && is_utf8()) return;
  }
}

class TerminalBackend;
TerminalBackend* open_backend = nullptr;
void close_at_exit();

class TerminalBackend final : public Backend {
 public:
  explicit TerminalBackend(std::unique_ptr<TerminalScreen> screen) : screen_(std::move(screen)) {
    open_backend = this;
    static const bool registered = std::atexit(close_at_exit) == 0;
    (void)registered;
    arm_emergency_restore(screen_->restore_sequence());
  }

  ~TerminalBackend() override {
    close_terminal();
    if (open_backend == this) open_backend = nullptr;
  }

  void show(const ScreenState& screen) override { screen_->draw(screen); }

  std::vector<KeyEvent> take_input(int timeout_ms, const ScreenState& screen) override {
    int wait_ms = timeout_ms;
    if (timeout_ms == 0) {
      // A program that spins on empty polls sleeps on the terminal until a key comes (or the clock's
      // next second, when it shows the time).
      switch (pacer_.poll_wait(IdlePacer::Clock::now(), screen.version)) {
        case IdlePacer::Wait::none:
          break;
        case IdlePacer::Wait::until_input:
          wait_ms = -1;
          break;
        case IdlePacer::Wait::until_next_second:
          wait_ms = IdlePacer::milliseconds_to_next_second(detail::host_local_seconds());
          break;
      }
    }
    std::vector<KeyEvent> events = read_events(wait_ms, screen);
    pacer_.poll_ended(IdlePacer::Clock::now(), !events.empty() || timeout_ms != 0);
    return events;
  }

  // Work's polls leave the pacer alone: they are never stretched, and they end no run of spinning.
  std::vector<KeyEvent> take_input_during_work(const ScreenState& screen) override {
    return read_events(0, screen);
  }

  double now() override {
    pacer_.clock_read();
    return detail::host_local_seconds();
  }

  void pass_time(double seconds) override {
    if (!(seconds > 0)) return;
    // A day is the longest wait any program asks for.
    const double bounded = std::min(seconds, 86400.0);
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const double whole = std::floor(bounded);
    until.tv_sec += static_cast<time_t>(whole);
    until.tv_nsec += static_cast<long>((bounded - whole) * 1e9);
    if (until.tv_nsec >= 1000000000L) {
      until.tv_sec += 1;
      until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
  }

  void beep() override { screen_->ring_bell(); }

  void run_shell() override {
    // The shell starts below what the program wrote last, so the screen must show all of it.
    screen_->draw(detail::screen_state());
    screen_->suspend();
    const char* shell = std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
    // Ctrl+C and Ctrl+\ typed in the shell are the shell's business, not a reason to end the program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction old_interrupt {};
    struct sigaction old_quit {};
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);
    const std::string startup_file = write_exit_startup_file();
    const bool is_bash = std::string_view(shell).ends_with("/bash") || std::string_view(shell) == "bash";
    const pid_t child = fork();
    if (child == 0) {
      for (const int signal_number : EndingSignals) signal(signal_number, SIG_DFL);
      if (!startup_file.empty()) {
        if (is_bash) {
          execl(shell, shell, "--rcfile", startup_file.c_str(), "-i", static_cast<char*>(nullptr));
        }
        // Other Bourne-style shells read the file that ENV names when they start interactively.
        setenv("ENV", startup_file.c_str(), 1);
      }
      execl(shell, shell, static_cast<char*>(nullptr));
      execl("/bin/sh", "sh", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (child > 0) {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    if (!startup_file.empty()) unlink(startup_file.c_str());
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    screen_->resume();
  }

  bool is_monochrome() override { return screen_->depth() == ColourDepth::none; }

  bool load_font(const std::string&, int, const std::string&) override { return false; }

  void finish(const std::string& message) override {
    emergency.armed = 0;
    screen_->close_leaving_last_screen();
    if (!message.empty()) {
      std::fputs(message.c_str(), stderr);
      if (message.back() != '\n') std::fputc('\n', stderr);
      std::fflush(stderr);
    }
  }

  void close_terminal() {
    emergency.armed = 0;
    screen_->close();
  }

 private:
  // Keys that arrive within wait_ms; a hang-up of the terminal ends the program as its signal would.
  std::vector<KeyEvent> read_events(int wait_ms, const ScreenState& screen) {
    std::vector<KeyEvent> events = screen_->read_keys(wait_ms, screen);
    if (screen_->size_changes() != armed_for_size_) {
      // The way back below the last row moved with it.
      armed_for_size_ = screen_->size_changes();
      arm_emergency_restore(screen_->restore_sequence());
    }
    if (screen_->input_gone()) {
      // The terminal hung up without its signal reaching the program: end as that signal would.
      close_terminal();
      raise(SIGHUP);
      end_without_terminal("the terminal has closed");
    }
    return events;
  }

  std::unique_ptr<TerminalScreen> screen_;
  IdlePacer pacer_;
  int armed_for_size_ = 0;
};

void close_at_exit() {
  if (open_backend != nullptr) open_backend->close_terminal();
}

}  // namespace

std::unique_ptr<Backend> terminal_backend() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error(
        "standard input and output must be a terminal; to run without one, set CONSOLE_KEYS to the path of a "
        "key script");
  }
  use_utf8_characters();
  emergency.have_modes = tcgetattr(STDIN_FILENO, &emergency.modes) == 0;
  // Before the terminal library starts, so that it leaves these signals to us.
  install_signal_handlers();
  std::unique_ptr<TerminalScreen> screen = TerminalScreen::open(nullptr, stdout, stdin);
  if (!screen) {
    // A terminal type without a description here: the most common family serves.
    screen = TerminalScreen::open("xterm", stdout, stdin);
  }
  if (!screen) {
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("no description of the terminal type \"") +
                             (type != nullptr ? type : "") + "\" and of xterm");
  }
  return std::make_unique<TerminalBackend>(std::move(screen));
}

}  // namespace console
