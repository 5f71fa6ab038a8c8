// The printer devices LPT1 to LPT3 as the rest of the core sees them: where a job's bytes go, the line
// width each device wraps at, and the end of a job (printer.cpp). Not for programs.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

#include "console/run_error.h"

namespace console::detail {

// The line widths of the printer devices for files opened on them later (0: no width).
int device_width(int printer);
void set_device_width_of(int printer, int columns);

// How long, in real seconds, a printer may take no byte, or its command may take to end once its job is
// closed, before the print fails as a device timeout (24) and the command is ended (30; tests shorten
// it).
double printer_wait();
void set_printer_wait(double seconds);

// Where the bytes sent to LPTn go, from the environment variable CONSOLE_LPTn: a path (appended), or
// "|command" (the bytes piped to the command, run by /bin/sh -c with its output discarded). Unset:
// appended to "LPTn.PRN" in the current folder. Failures raise 25 (device fault).
class PrinterSink {
 public:
  explicit PrinterSink(int printer);
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // Raises 24 when the sink takes no byte for the printer's wait (the command is ended), 25 when it
  // cannot take them.
  void write(std::string_view bytes);
  // Ends the job: closes the file or the pipe and waits for the command, at most the printer's wait
  // (then it is ended) and not at all once the run is stopping; raises 25 when the command did not
  // succeed, 24 when it had to be ended.
  void close();
  // As close, without raising.
  void close_quietly();

 private:
  // As close, with the failure given back; `at_once`: the command is ended without a wait.
  std::optional<RunError> end(bool at_once);

  int fd_ = -1;
  pid_t child_ = -1;
};

// Ends the printer's job (close_all and the end of a run) and, with reset, sets its width back.
void end_printer_job(bool quietly, bool reset);

}  // namespace console::detail
