// The program's error handler and the way a step that may fail is run. Every program has one handler,
// which start-up installs; it is the one place that takes a RunError, and it names the route that
// follows: go on with the next step, or abandon the command (unwinding to the program's main loop).
// Its other routes (a message and a key wait, a restart, the program's end) are code in the handler.
//
// A step that may fail runs in run_step:
//
//   console::set_place(LISTING_PLACE);
//   console::run_step([] { console::FileSystem::list_files("*.DAT"); });  // the handler decides
//   ... the step after it ...
//
// A failure raised while the handler runs (its own message cannot be written, its file cannot be
// closed) ends the program: the failure's standard text is printed and the program ends as after any
// fatal failure. With no handler installed a RunError passes through run_step, and a failure that
// nothing takes ends the run.
#pragma once

#include "console/run_error.h"

namespace console {

// What follows a route of the handler that returns.
enum class ErrorRoute {
  next_step,        // the failed step is skipped; the program goes on with the one after it
  abandon_command,  // the command (or start-up) is abandoned: run_step throws AbandonCommand
};

// Unwinds an abandoned command to the program's main loop. Neither a RunError nor a std::exception;
// only a program's main loop and its start-up catch it.
struct AbandonCommand {};

using ErrorHandler = ErrorRoute (*)(const RunError& error);

// Makes the handler the running program's (nullptr: none). Every run starts without one.
void install_error_handler(ErrorHandler handler);
ErrorHandler installed_error_handler();

// Hands the failure to the installed handler and gives its route. A RunError raised while the
// handler runs ends the program here. With no handler, the failure is raised again.
ErrorRoute handle_run_error(const RunError& error);

// Runs one step that may fail: true when it ran to its end, false when it failed and its route goes on
// with the next step; throws AbandonCommand when the route abandons the command.
template <typename Step>
bool run_step(Step&& step) {
  try {
    step();
    return true;
  } catch (const RunError& error) {
    if (handle_run_error(error) == ErrorRoute::abandon_command) throw AbandonCommand{};
    return false;
  }
}

}  // namespace console
