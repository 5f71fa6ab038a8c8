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
  console::HeadlessOptions options;
  options.script = script;
  options.directory = run_folder().string();
  options.timeout_seconds = 20;
  options.clock = "2001-03-07 09:05:30";
  const console::HeadlessResult result = console::run_headless(
      [&] {
        reset_program_state();
        console::install_error_handler(error_handler);
        restart();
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

}  // namespace velta::fuzzing
