// Running a program on the console: the one call of each deliverable's main, and the in-process
// headless run that tests use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/types.h"

namespace console {

class Backend;
using BackendFactory = std::unique_ptr<Backend> (*)();
using ProgramEntry = std::function<void()>;

struct RunOptions {
  Flavour flavour = Flavour::dos;
  std::string program_name;  // for messages on standard error
  int argc = 0;
  char** argv = nullptr;
  // The terminal or window backend, used when CONSOLE_KEYS is not set. A factory that cannot open its
  // screen writes why on standard error and returns nullptr (the run then ends with status 1).
  BackendFactory interactive_backend = nullptr;
};

// Exit statuses of run_program and run_headless. EXIT_ENDED: by the script, the program's end, a
// closed window or a timeout that was asked for; EXIT_NO_SCREEN: no backend, or a key script or
// setting that cannot be read; EXIT_FAILURE_RAISED: an uncaught RunError (the dump says "failure N P");
// EXIT_TIMED_OUT: the timeout of a headless run that did not ask for one (60 real seconds).
inline constexpr int EXIT_ENDED = 0;
inline constexpr int EXIT_NO_SCREEN = 1;
inline constexpr int EXIT_FAILURE_RAISED = 2;
inline constexpr int EXIT_TIMED_OUT = 3;

// Runs the program to its end on the backend that the environment selects (headless when
// CONSOLE_KEYS is set) and returns the process exit status. Besides the variables of the headless
// interface, CONSOLE_MONOCHROME=1 makes a headless run report a monochrome display.
int run_program(const ProgramEntry& entry, const RunOptions& options);

// A headless run without the environment, for tests in process.
struct HeadlessOptions {
  std::string script;                         // the key script text
  std::string clock = "2000-01-01 12:00:00";  // start of the virtual clock
  double timeout_seconds = 60;                // real seconds
  // True: reaching the timeout ends the run with status 0, as when CONSOLE_TIMEOUT is set; false: 3.
  bool timeout_expected = false;
  std::vector<std::string> arguments;  // the command line after the program name
  // The whole environment the run sees (Process::environment_variable, CONSOLE_LPTn, SYSTEMROOT); the
  // process's own environment is not seen.
  std::vector<std::pair<std::string, std::string>> environment;
  // The folder in which the program reads and writes its files; empty: the process's current folder.
  std::string directory;
  // True: names stay in that folder: a name with a folder part (a separator in it) raises 64 as a name
  // that cannot name a file does. For runs of random keys, whose typed names must not reach other files.
  bool names_stay_in_folder = false;
  bool monochrome = false;  // TextConsole::is_monochrome
  // Called where the user's interactive shell would run (CommandShell::run("")), with the screen as the
  // program handed it over: a test can read it there with TextConsole::read_cell.
  std::function<void()> at_shell;
};

struct HeadlessResult {
  int exit_status = 0;
  std::vector<std::string> dumps;  // every dump appended, the last one at the end of the run
  // The last dump's screen: 25 rows of 80 characters (as Unicode text) and 25 rows of colour bytes.
  std::vector<std::string> text_rows;
  std::vector<std::vector<TextAttribute>> attribute_rows;
  std::string end;      // the last dump's end: "script", "program 0", "failure 62 12690" or "timeout"
  std::string message;  // why the run failed (a failure's text, an unreadable script), else empty
};

HeadlessResult run_headless(const ProgramEntry& entry, Flavour flavour, const HeadlessOptions& options);

}  // namespace console
