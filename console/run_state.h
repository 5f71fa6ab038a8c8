// What the console core keeps for the one program that runs: its backend, folder, environment and
// command line, the reset of every part of the core at the start of a run, and the stop that ends a
// run from inside a platform operation. Not for programs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/types.h"

namespace console::detail {

struct RunSetup {
  Flavour flavour = Flavour::dos;
  Backend* backend = nullptr;  // nullptr: the idle backend (no keys, no screen)
  std::string directory;       // empty: the process's current folder
  // True: the program sees only `environment`, not the process's environment (a run in process).
  bool own_environment = false;
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> arguments;  // the command line after the program's name
};

// Makes the setup the running program's and sets the screen, the keyboard, the memory figures and the
// statement register to their starting state.
void begin_run(const RunSetup& setup);
// No program runs any more: the idle backend again, the process's folder and environment.
void end_run();

const std::vector<std::string>& arguments();

// Thrown from inside a platform operation to end the run: neither a RunError nor a std::exception,
// so no program catches it. console::run_program catches it.
struct RunStop {
  enum class Cause { window_closed, script_end, timeout };
  Cause cause;
};

// Called by the platform operations: once the window was closed (or a headless run's time is up) the
// program ends here, between two of its steps.
void check_stop();

// A clock reading as "YYYY-MM-DD HH:MM:SS", with ".mmm" (milliseconds, cut) when asked for.
std::string clock_text(double seconds_since_epoch, bool with_milliseconds);
// "YYYY-MM-DD HH:MM:SS" as seconds since 1970-01-01 00:00:00; nothing for a text of another form or
// a date that does not exist.
std::optional<double> parse_clock_text(const std::string& text);

// The starting state of the parts that live in other files of the core.
void reset_screen();
void reset_keyboard();
void reset_system_state();

}  // namespace console::detail
