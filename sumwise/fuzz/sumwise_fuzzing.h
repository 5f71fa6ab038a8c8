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

using console::testing::empty_run_folder;
using console::testing::run_folder;

// Runs the body as the program with the script's keys; a finding unless the body ran to its end.
inline void run_as_program(const std::function<void()>& body, const std::string& script = "") {
  console::testing::run_to_its_end(
      console::Flavour::dos,
      [&] {
        reset_program_state();
        load_defaults();
        body();
      },
      script);
}

}  // namespace sumwise::fuzzing
