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

// The folder of this process's runs, emptied before each.
inline const std::filesystem::path& run_folder() {
  static const std::filesystem::path folder = console::testing::fresh_fuzz_folder();
  return folder;
}

inline void empty_run_folder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(run_folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

// Runs the body as the program with the grid's starting state and the script's keys; a finding unless
// the body ran to its end.
inline console::HeadlessResult run_as_program(const std::function<void()>& body,
                                              const std::string& script = "") {
  console::HeadlessOptions options;
  options.script = script;
  options.directory = run_folder().string();
  options.timeout_seconds = 20;
  options.clock = "2001-03-07 09:05:30";
  console::HeadlessResult result = console::run_headless(
      [&] {
        reset_program_state();
        fill_fraction_tolerance();
        body();
      },
      build::FLAVOUR, options);
  if (result.end != "program 0")
    console::testing::finding("the run ended \"" + result.end + "\" " + result.message);
  return result;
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
