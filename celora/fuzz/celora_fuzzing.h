// What Celora's fuzz targets share: test code run as the program on the headless console in the build's
// flavour, in a folder of the process's own, that must run to its end.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "celora/build.h"
#include "celora/state.h"
#include "console/run.h"
#include "console/testing/fuzzing.h"

namespace celora::fuzzing {

using console::testing::empty_run_folder;
using console::testing::run_folder;

// Runs the body as the program with the grid's starting state and the script's keys; a finding unless
// the body ran to its end.
inline console::HeadlessResult run_as_program(const std::function<void()>& body,
                                              const std::string& script = "") {
  return console::testing::run_to_its_end(
      build::FLAVOUR,
      [&] {
        reset_program_state();
        fill_fraction_tolerance();
        body();
      },
      script);
}

// Runs one command as the main loop does: a failure takes its route, an abandoned command ends here.
template <typename Command>
void run_command(Command command) {
  try {
    run_step(command);
  } catch (const AbandonCommand&) {
  }
}

}  // namespace celora::fuzzing
