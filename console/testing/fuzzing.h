// What the fuzz targets beside the code share: the input taken apart from the front, a folder of the
// process's own for the files a target writes, and the way a target reports a finding. A target is one
// source file that defines LLVMFuzzerTestOneInput and is added with add_fuzz_target (fuzz/fuzzing.cmake).
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//     console::testing::FuzzInput input(data, size);
//     const bool dos = input.byte() % 2 == 0;
//     const std::string text = input.rest();
//     ...
//     if (broken) console::testing::finding("why");
//     return 0;
//   }
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/run.h"

namespace console::testing {

// The bytes of one input, taken from the front; once used up every byte is 0 and every text empty.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return position_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }
  // The next sizeof(T) bytes as they lie (zeros past the end).
  template <typename T>
  T raw() {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t taken = empty() ? 0 : std::min(sizeof(T), size_ - position_);
    if (taken > 0) std::memcpy(bytes, data_ + position_, taken);
    position_ += taken;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  // The bytes up to the next separator (which is passed over), or to the end.
  std::string text_until(char separator) {
    std::string text;
    while (!empty()) {
      const char next = static_cast<char>(data_[position_++]);
      if (next == separator) break;
      text += next;
    }
    return text;
  }
  std::string rest() {
    std::string text;
    if (!empty()) text.assign(reinterpret_cast<const char*>(data_ + position_), size_ - position_);
    position_ = size_;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// An empty folder of this process's own below the temporary folder (the same one at every call,
// emptied); it goes when the process ends.
inline std::filesystem::path fresh_fuzz_folder() {
  struct ProcessFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("spreadsheets_fuzz_" + std::to_string(::getpid()));
    ~ProcessFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const ProcessFolder folder;
  std::error_code ignored;
  std::filesystem::remove_all(folder.path, ignored);
  std::filesystem::create_directories(folder.path);
  return folder.path;
}

// A finding: the message on standard error, then abort, so that the fuzzer keeps the input (and a
// replay of the regression inputs fails).
[[noreturn]] inline void finding(const std::string& message) {
  std::fprintf(stderr, "FINDING: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

// The folder of this process's runs (made once), emptied by empty_run_folder before each run.
inline const std::filesystem::path& run_folder() {
  static const std::filesystem::path folder = fresh_fuzz_folder();
  return folder;
}

inline void empty_run_folder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(run_folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

// Runs the body as the program on the headless console, in the run folder with the script's keys; a
// finding unless the body ran to its end.
inline HeadlessResult run_to_its_end(Flavour flavour, const std::function<void()>& body,
                                     const std::string& script = "") {
  HeadlessOptions options;
  options.script = script;
  options.directory = run_folder().string();
  options.timeout_seconds = 20;
  options.clock = "2001-03-07 09:05:30";
  HeadlessResult result = run_headless(body, flavour, options);
  if (result.end != "program 0") finding("the run ended \"" + result.end + "\" " + result.message);
  return result;
}

// Runs a step as a program's routines run it: a RunError is one of the program's own routes (its error
// handler takes it), so it ends the step here and the target goes on.
inline void run_past_failure(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError&) {
  }
}

}  // namespace console::testing
