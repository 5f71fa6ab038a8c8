// The installed error handler and the end of a program whose handler fails.
#include "console/error_route.h"

#include "console/system.h"
#include "console/text_console.h"

namespace console {

namespace {

ErrorHandler error_handler = nullptr;

// The handler itself failed: the failure's standard text, then the end after a fatal failure.
[[noreturn]] void end_after_failed_handler(const RunError& failure) {
  try {
    TextConsole::print(run_error_text(failure.number));
    TextConsole::new_line();
  } catch (const RunError&) {
    // The screen refuses even this; the program ends all the same.
  }
  Process::end(EndKind::after_error);
}

}  // namespace

void install_error_handler(ErrorHandler handler) {
  error_handler = handler;
}

ErrorHandler installed_error_handler() {
  return error_handler;
}

ErrorRoute handle_run_error(const RunError& error) {
  if (error_handler == nullptr) throw error;
  try {
    return error_handler(error);
  } catch (const RunError& failure) {
    end_after_failed_handler(failure);
  }
}

}  // namespace console
