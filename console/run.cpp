// Running a program: the choice of backend, the run itself with every way it can end, the exit
// status, and the headless run in process.
#include "console/run.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "console/internal/backend.h"
#include "console/internal/clock.h"
#include "console/internal/headless.h"
#include "console/internal/key_script.h"
#include "console/internal/open_files.h"
#include "console/internal/run_state.h"
#include "console/internal/screen_model.h"

namespace console {

namespace {

// Used when CONSOLE_CLOCK is not set, so such runs start from the same time. It passes through the
// same parser as the variable and must keep that format.
constexpr const char* DEFAULT_CLOCK = "2000-01-01 12:00:00";
constexpr double DEFAULT_TIMEOUT_SECONDS = 60;

enum class Outcome { program_end, failure, script_end, timeout, window_closed };

// failure has a meaning only when the outcome is failure, and internal_fault is filled only for
// exceptions other than the platform's own.
struct RunEnd {
  Outcome outcome = Outcome::program_end;
  RunError failure;
  std::string internal_fault;  // what a fault of the platform or the program's code said
};

// Runs the entry on the backend (through backend.run, which may give it a thread of its own) and
// tells how it ended. Nothing escapes: every way out ends here.
RunEnd run_entry(const ProgramEntry& entry, Backend& backend) {
  RunEnd end;
  // The lambda writes to the local end by reference and end is read right after this call, so a
  // backend that uses another thread must not return from run before the entry has finished.
  backend.run([&] {
    try {
      entry();
    } catch (const ProgramEnd&) {
      end.outcome = Outcome::program_end;
    } catch (const RunError& error) {
      end.outcome = Outcome::failure;
      end.failure = error;
    } catch (const detail::RunStop& stop) {
      switch (stop.cause) {
        case detail::RunStop::Cause::script_end:
          end.outcome = Outcome::script_end;
          break;
        case detail::RunStop::Cause::timeout:
          end.outcome = Outcome::timeout;
          break;
        case detail::RunStop::Cause::window_closed:
          end.outcome = Outcome::window_closed;
          break;
      }
    } catch (const std::exception& fault) {
      end.outcome = Outcome::failure;
      // The number and place still go into the screen dump, while failure_message prints the fault
      // text in their stead.
      end.failure = RunError{51, current_place()};
      end.internal_fault = fault.what();
    } catch (...) {
      end.outcome = Outcome::failure;
      end.failure = RunError{51, current_place()};
      end.internal_fault = "an unknown exception";
    }
  });
  // Every handler falls through to here, so files are closed however the entry ended, and before
  // the callers show the last screen.
  detail::close_all_files_quietly();
  return end;
}

// For program "demo", failure 11 at place 120 reads "demo: <error text> in 120 (failure 11)". A
// place of 0 is left out.
std::string failure_message(const std::string& program, const RunEnd& end) {
  std::string message = program + ": ";
  if (!end.internal_fault.empty()) return message + "internal error: " + end.internal_fault;
  message += run_error_text(end.failure.number);
  if (end.failure.place != 0) message += " in " + std::to_string(end.failure.place);
  return message + " (failure " + std::to_string(end.failure.number) + ")";
}

// The end as the dump records it, such as "failure 11 120". Unlike the message, it writes a place
// of 0 too. A closed window reads like an ordinary end of the program.
std::string dump_end_of(const RunEnd& end) {
  switch (end.outcome) {
    case Outcome::program_end:
      return "program 0";
    case Outcome::failure:
      return "failure " + std::to_string(end.failure.number) + " " + std::to_string(end.failure.place);
    case Outcome::script_end:
      return "script";
    case Outcome::timeout:
      return "timeout";
    case Outcome::window_closed:
      return "program 0";
  }
  return "program 0";
}

// A script that ran out, a closed window and an expected timeout all count as a normal end.
int exit_status_of(const RunEnd& end, bool timeout_expected) {
  if (end.outcome == Outcome::failure) return EXIT_FAILURE_RAISED;
  if (end.outcome == Outcome::timeout && !timeout_expected) return EXIT_TIMED_OUT;
  return EXIT_ENDED;
}

struct HeadlessRun {
  RunEnd end;
  int exit_status = EXIT_ENDED;
};

HeadlessRun run_on_headless(const ProgramEntry& entry, detail::HeadlessConfig config, detail::RunSetup setup,
                            bool timeout_expected, const std::string& program) {
  // setup gets a plain pointer to this local backend, so end_run has to come before the function
  // returns.
  detail::HeadlessBackend backend(std::move(config));
  setup.backend = &backend;
  detail::begin_run(setup);
  HeadlessRun run;
  run.end = run_entry(entry, backend);
  // A timeout found between two steps stops the run as a closed window would.
  if (run.end.outcome == Outcome::window_closed && backend.timed_out()) run.end.outcome = Outcome::timeout;
  // The outcome must be corrected before this point, because the dump's end, the message and the
  // exit status are all derived from it.
  backend.set_end(dump_end_of(run.end));
  backend.show(detail::screen_state());
  backend.finish(run.end.outcome == Outcome::failure ? failure_message(program, run.end) : std::string{});
  detail::end_run();
  run.exit_status = exit_status_of(run.end, timeout_expected);
  return run;
}

// An explicit name wins; otherwise the last part of argv[0] is used, so "/opt/bin/demo" gives
// "demo".
std::string program_name_of(const RunOptions& options) {
  if (!options.program_name.empty()) return options.program_name;
  if (options.argc > 0 && options.argv != nullptr && options.argv[0] != nullptr) {
    return std::filesystem::path(options.argv[0]).filename().string();
  }
  return "program";
}

// Starts at 1 to skip the program's own name. A null argv gives an empty list, and null entries
// are skipped.
std::vector<std::string> arguments_of(const RunOptions& options) {
  std::vector<std::string> arguments;
  for (int index = 1; index < options.argc && options.argv != nullptr; ++index) {
    if (options.argv[index] != nullptr) arguments.emplace_back(options.argv[index]);
  }
  return arguments;
}

const char* variable(const char* name) {
  return std::getenv(name);
}

int run_headless_from_environment(const ProgramEntry& entry, const RunOptions& options,
                                  const std::string& program, const std::string& script_path) {
  // Each refusal comes before begin_run, so the entry has not run and there is no run state to
  // undo.
  auto refuse = [&](const std::string& why) {
    std::cerr << program << ": " << why << "\n";
    return EXIT_NO_SCREEN;
  };
  std::ifstream script_file(script_path, std::ios::binary);
  if (!script_file) return refuse("cannot read the key script \"" + script_path + "\" (CONSOLE_KEYS)");
  std::ostringstream script_text;
  script_text << script_file.rdbuf();

  detail::HeadlessConfig config;
  try {
    config.script = detail::parse_key_script(script_text.str());
  } catch (const detail::KeyScriptError& error) {
    return refuse("key script \"" + script_path + "\": " + error.what());
  }
  const char* clock = variable("CONSOLE_CLOCK");
  const std::optional<double> start = detail::parse_clock_text(clock != nullptr ? clock : DEFAULT_CLOCK);
  if (!start) return refuse("CONSOLE_CLOCK must read YYYY-MM-DD HH:MM:SS");
  config.clock_start = *start;

  const char* timeout = variable("CONSOLE_TIMEOUT");
  config.timeout_seconds = DEFAULT_TIMEOUT_SECONDS;
  if (timeout != nullptr) {
    char* end = nullptr;
    const double seconds = std::strtod(timeout, &end);
    // The first test catches text without a number, the second trailing text as in "10s". Writing
    // !(seconds > 0) also refuses not-a-number, which seconds <= 0 would let through.
    if (end == timeout || *end != '\0' || !(seconds > 0))
      return refuse("CONSOLE_TIMEOUT must be a number of seconds");
    config.timeout_seconds = seconds;
  }
  const char* monochrome = variable("CONSOLE_MONOCHROME");
  config.monochrome = monochrome != nullptr && std::string(monochrome) == "1";

  const char* screen = variable("CONSOLE_SCREEN");
  if (screen != nullptr) {
    const std::string path = screen;
    // Opening for append tries the path before the program runs, creates a missing file and keeps
    // what an existing one holds.
    if (!std::ofstream(path, std::ios::binary | std::ios::app)) {
      return refuse("cannot write the screen dumps to \"" + path + "\" (CONSOLE_SCREEN)");
    }
    // The path is captured by value since the function outlives this block. Each dump reopens the
    // file and adds to its end.
    config.write_dump = [path](const std::string& dump) {
      std::ofstream out(path, std::ios::binary | std::ios::app);
      out << dump;
    };
  } else {
    config.write_dump = [](const std::string& dump) {
      std::fwrite(dump.data(), 1, dump.size(), stdout);
      // Flushed after each dump, so none waits in the buffer while the program goes on.
      std::fflush(stdout);
    };
  }
  config.write_message = [](const std::string& message) { std::cerr << message << "\n"; };

  detail::RunSetup setup;
  setup.flavour = options.flavour;
  setup.arguments = arguments_of(options);
  // Setting CONSOLE_TIMEOUT marks a timeout as expected, so running into it still exits with
  // EXIT_ENDED. Running into the default 60 seconds gives EXIT_TIMED_OUT.
  return run_on_headless(entry, std::move(config), std::move(setup), timeout != nullptr, program).exit_status;
}

}  // namespace

int run_program(const ProgramEntry& entry, const RunOptions& options) {
  const std::string program = program_name_of(options);
  // A key script takes precedence: when the variable exists, the interactive backend is never
  // created.
  if (const char* keys = variable("CONSOLE_KEYS"))
    return run_headless_from_environment(entry, options, program, keys);

  if (options.interactive_backend == nullptr) {
    std::cerr
        << program
        << ": this build has no terminal or window to run on; set CONSOLE_KEYS to the path of a key script "
           "to run it headless\n";
    return EXIT_NO_SCREEN;
  }
  std::unique_ptr<Backend> backend;
  try {
    backend = options.interactive_backend();
  } catch (const std::exception& fault) {
    std::cerr << program << ": cannot open the screen: " << fault.what() << "\n";
    return EXIT_NO_SCREEN;
  }
  // A factory that returns null gives the same status as one that throws, but no message is
  // printed here.
  if (!backend) return EXIT_NO_SCREEN;

  detail::RunSetup setup;
  setup.flavour = options.flavour;
  // Ownership stays with the unique_ptr, which keeps the backend alive until after end_run.
  setup.backend = backend.get();
  setup.arguments = arguments_of(options);
  detail::begin_run(setup);
  const RunEnd end = run_entry(entry, *backend);
  backend->show(detail::screen_state());
  backend->finish(end.outcome == Outcome::failure ? failure_message(program, end) : std::string{});
  detail::end_run();
  // Passing true means that a timeout in an interactive run never yields EXIT_TIMED_OUT.
  return exit_status_of(end, true);
}

// Reports a bad script or clock through the result instead of the error stream; the screen rows
// then stay empty.
HeadlessResult run_headless(const ProgramEntry& entry, Flavour flavour, const HeadlessOptions& options) {
  HeadlessResult result;
  detail::HeadlessConfig config;
  try {
    config.script = detail::parse_key_script(options.script);
  } catch (const detail::KeyScriptError& error) {
    result.exit_status = EXIT_NO_SCREEN;
    result.message = std::string("key script: ") + error.what();
    return result;
  }
  const std::optional<double> start = detail::parse_clock_text(options.clock);
  if (!start) {
    result.exit_status = EXIT_NO_SCREEN;
    result.message = "the clock must read YYYY-MM-DD HH:MM:SS";
    return result;
  }
  config.clock_start = *start;
  config.timeout_seconds = options.timeout_seconds;
  config.monochrome = options.monochrome;
  // Dumps accumulate in order, while a later message replaces an earlier one. Both functions hold
  // a reference to the local result, which outlives the backend they are handed to.
  config.write_dump = [&result](const std::string& dump) { result.dumps.push_back(dump); };
  config.write_message = [&result](const std::string& message) { result.message = message; };
  config.at_shell = options.at_shell;

  detail::RunSetup setup;
  setup.flavour = flavour;
  setup.arguments = options.arguments;
  setup.own_environment = true;
  setup.environment = options.environment;
  // Made absolute now, so a later change of the process's working directory cannot shift it.
  if (!options.directory.empty()) setup.directory = std::filesystem::absolute(options.directory).string();
  setup.names_stay_in_folder = options.names_stay_in_folder;

  const HeadlessRun run =
      run_on_headless(entry, std::move(config), std::move(setup), options.timeout_expected, "program");
  result.exit_status = run.exit_status;
  result.end = dump_end_of(run.end);
  // Read after run_on_headless has already called end_run, so this relies on end_run leaving the
  // last screen in place.
  const ScreenState& screen = detail::screen_state();
  // Screen rows and columns count from 1 but the vectors from 0: row 1 ends up in text_rows[0].
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    result.text_rows.push_back(detail::screen_row_text(screen, row));
    std::vector<TextAttribute> attributes;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column)
      attributes.push_back(screen.at(row, column).attribute);
    result.attribute_rows.push_back(std::move(attributes));
  }
  return result;
}

}  // namespace console
