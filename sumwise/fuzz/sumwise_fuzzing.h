// What Sumwise's fuzz targets share: test code run as the program on the headless console, with every
// state item at its starting value and the default colours and printer, in a folder of the process's
// own; the body must run to its end.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/run.h"
#include "console/testing/fuzzing.h"
#include "sumwise/defaults.h"
#include "sumwise/state.h"

namespace sumwise::fuzzing {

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

// Runs the body as the program with the script's keys; a finding unless the body ran to its end.
inline void run_as_program(const std::function<void()>& body, const std::string& script = "") {
  console::HeadlessOptions options;
  options.script = script;
  options.directory = run_folder().string();
  options.timeout_seconds = 20;
  options.clock = "2001-03-07 09:05:30";
  const console::HeadlessResult result = console::run_headless(
      [&] {
        reset_program_state();
        load_defaults();
        body();
      },
      console::Flavour::dos, options);
  if (result.end != "program 0")
    console::testing::finding("the run ended \"" + result.end + "\" " + result.message);
}

// Runs a step as the program's routines run it: a RunError is one of the program's own routes (its error
// handler takes it), so it ends the step here and the target goes on.
inline void run_step(const std::function<void()>& step) {
  try {
    step();
  } catch (const console::RunError&) {
  }
}

}  // namespace sumwise::fuzzing
