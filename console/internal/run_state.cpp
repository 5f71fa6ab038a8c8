// The flavour, the statement register and the run's backend, folder, environment and command line,
// and the start and end of a run. Outside a run an idle backend stands in: it shows nothing, has no
// keys and tells the host's local time.
#include "console/internal/run_state.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "console/error_route.h"
#include "console/internal/clock.h"
#include "console/internal/keyboard_model.h"

namespace console {

namespace {

Flavour current_flavour = Flavour::dos;
int statement_place = 0;

// The backend outside a run (unit tests of the screen, the files and the numbers): nothing is shown,
// no key ever comes, time is the host's.
class IdleBackend final : public Backend {
 public:
  void show(const ScreenState&) override {}
  std::vector<KeyEvent> take_input(int timeout_ms, const ScreenState&) override {
    // A wait for a key here would never end: say so instead of hanging.
    if (timeout_ms < 0) throw std::logic_error("a key was awaited while no program runs");
    return {};
  }
  double now() override { return detail::host_local_seconds(); }
  void pass_time(double) override {}
  void beep() override {}
  void run_shell() override {}
  bool load_font(const std::string&, int, const std::string&) override { return false; }
  void finish(const std::string&) override {}
};

IdleBackend idle_backend;
detail::RunSetup run_setup;
std::string last_known_directory;  // the process's current folder when it could last be named

}  // namespace

Flavour flavour() {
  return current_flavour;
}
bool is_dos() {
  return current_flavour == Flavour::dos;
}

void set_place(int place) {
  statement_place = place;
}
int current_place() {
  return statement_place;
}

void RunError::raise(int number) {
  throw RunError{number, statement_place};
}

namespace detail {

void set_flavour(Flavour flavour) {
  current_flavour = flavour;
}

std::string current_directory() {
  if (!run_setup.directory.empty()) return run_setup.directory;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  // The folder was removed (or cannot be named any more): as a missing path, a file error like any other.
  if (error) RunError::raise(run_error::PATH_NOT_FOUND);
  last_known_directory = folder.string();
  return last_known_directory;
}

bool names_stay_in_folder() {
  return run_setup.names_stay_in_folder;
}

std::string former_current_directory() {
  if (!run_setup.directory.empty()) return run_setup.directory;
  return last_known_directory.empty() ? std::string("/") : last_known_directory;
}

std::string environment(const std::string& name) {
  if (run_setup.own_environment) {
    for (const auto& [key, value] : run_setup.environment) {
      if (key == name) return value;
    }
    return {};
  }
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::string{} : std::string{value};
}

Backend& backend() {
  return run_setup.backend != nullptr ? *run_setup.backend : idle_backend;
}

void begin_run(const RunSetup& setup) {
  // A write beyond the host's file-size limit then fails as on a full disk instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  run_setup = setup;
  std::error_code unknown;
  last_known_directory = std::filesystem::current_path(unknown).string();
  set_flavour(setup.flavour);
  set_place(0);
  reset_screen();
  reset_keyboard();
  reset_system_state();
  install_error_handler(nullptr);
}

void end_run() {
  run_setup = RunSetup{};
  set_place(0);
  install_error_handler(nullptr);
}

const std::vector<std::string>& arguments() {
  return run_setup.arguments;
}

void check_stop() {
  if (backend().closed_at_step()) throw RunStop{RunStop::Cause::window_closed};
}

void check_stop_while_waiting() {
  if (backend().closed()) throw RunStop{RunStop::Cause::window_closed};
}

}  // namespace detail
}  // namespace console
