// The state of the one program that runs, which the parts of the console core share: its flavour,
// backend, folder, environment and command line, the start and end of a run (which set every part of
// the core to its starting state), and the stop that ends a run from inside a platform operation.
// Defined in run_state.cpp. Not for programs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/internal/backend.h"
#include "console/types.h"

namespace console::detail {

struct RunSetup {
  Flavour flavour = Flavour::dos;
  Backend* backend = nullptr;         // nullptr: the idle backend (no keys, no screen)
  std::string directory;              // empty: the process's current folder
  bool names_stay_in_folder = false;  // a name with a folder part raises 64 (HeadlessOptions)
  // True: the program sees only `environment`, not the process's environment (a run in process).
  bool own_environment = false;
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> arguments;  // the command line after the program's name
};

// Makes the setup the running program's and sets the screen, the keyboard, the memory figures, the
// statement register and the error handler to their starting state.
void begin_run(const RunSetup& setup);
// No program runs any more: the idle backend again, the process's folder and environment.
void end_run();

void set_flavour(Flavour flavour);

// The backend of the running program; outside a run, an idle backend that shows nothing, has no keys
// and tells the host's time.
Backend& backend();

// The folder in which names without a path are resolved (the process's current folder unless a
// headless run in process names another). Raises 76 when the process's folder was removed.
std::string current_directory();
// Whether names may only name entries of current_directory() itself (HeadlessOptions).
bool names_stay_in_folder();
// The folder as it was last named, for a listing of a folder that was removed since.
std::string former_current_directory();
// The run's environment: the process environment, or the one a headless run in process was given.
std::string environment(const std::string& name);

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
// The same between the polls of a wait, where the backend is asked afresh each time.
void check_stop_while_waiting();

// The memory figures' starting state (system.cpp).
void reset_system_state();

}  // namespace console::detail
