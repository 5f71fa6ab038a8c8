// What Velta's fuzz targets share: test code run as the program on the headless console, on a worksheet
// freshly restarted, in a folder of the process's own, with keys for the prompts that wait; the body
// must run to its end.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/run.h"
#include "console/testing/fuzzing.h"
#include "velta/main_loop.h"
#include "velta/state.h"

namespace velta::fuzzing {

using console::testing::empty_run_folder;
using console::testing::run_folder;

inline void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(run_folder() / name, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string file_bytes(const std::string& name) {
  std::ifstream file(run_folder() / name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Runs the body as the program on a restarted worksheet (the error handler installed, the title screen
// passed over) with the script's keys; a finding unless the body ran to its end.
inline void run_as_program(const std::function<void()>& body, const std::string& script = "") {
  console::testing::run_to_its_end(
      console::Flavour::dos,
      [&] {
        reset_program_state();
        console::install_error_handler(error_handler);
        restart();
        body();
      },
      script);
}

}  // namespace velta::fuzzing
