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
  // The terminal or window backend, used when CONSOLE_KEYS is not set.
  BackendFactory interactive_backend = nullptr;
};

// Runs the program to its end on the backend that the environment selects (headless when
// CONSOLE_KEYS is set) and returns the process exit status.
int run_program(const ProgramEntry& entry, const RunOptions& options);

// A headless run without the environment, for tests in process.
struct HeadlessOptions {
  std::string script;                             // the key script text
  std::string clock = "2000-01-01 12:00:00";      // start of the virtual clock
  double timeout_seconds = 60;                    // real seconds
  std::vector<std::string> arguments;             // the command line after the program name
  std::vector<std::pair<std::string, std::string>> environment;  // seen by Process::environment_variable
};

struct HeadlessResult {
  int exit_status = 0;
  std::vector<std::string> dumps;  // every dump appended, the last one at the end of the run
  // The last dump's screen: 25 rows of 80 characters (as Unicode text) and 25 rows of colour bytes.
  std::vector<std::string> text_rows;
  std::vector<std::vector<TextAttribute>> attribute_rows;
};

HeadlessResult run_headless(const ProgramEntry& entry, Flavour flavour, const HeadlessOptions& options);

}  // namespace console
