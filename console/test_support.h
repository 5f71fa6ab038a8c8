// What the core's unit tests share: a flavour set for one test step, the RunError number that an action
// raises, the choice of flavours that a case holds in, and a fixture that runs each test in a fresh
// folder of its own. Used by tests only.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/session.h"
#include "console/types.h"

namespace console::testing {

// Sets the flavour for one test step and puts the previous one back.
class FlavourScope {
 public:
  explicit FlavourScope(Flavour flavour) : saved_(console::flavour()) { detail::set_flavour(flavour); }
  ~FlavourScope() { detail::set_flavour(saved_); }
  FlavourScope(const FlavourScope&) = delete;
  FlavourScope& operator=(const FlavourScope&) = delete;

 private:
  Flavour saved_;
};

// The number of the RunError that the action raises, 0 when it raises none.
inline int run_error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.number;
  }
  return 0;
}

// Runs the check in a child process and tells whether it ended within the given real seconds and gave
// true; a child still running then is killed with its process group. For tests of what must never
// hang: the test fails instead of waiting for ever.
inline bool holds_within(double seconds, const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    bool held = false;
    try {
      held = check();
    } catch (...) {
      held = false;
    }
    _exit(held ? 0 : 1);
  }
  if (child < 0) return false;
  setpgid(child, child);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The flavours that a test case holds in.
enum class On { dos, windows, both };

inline std::vector<Flavour> flavours_of(On on) {
  if (on == On::dos) return {Flavour::dos};
  if (on == On::windows) return {Flavour::windows};
  return {Flavour::dos, Flavour::windows};
}

// Each test runs in a fresh folder of its own below the system's temporary folder, named after the
// fixture's prefix, the process and the test; the folder goes with everything in it when the test ends.
class FreshFolderTest : public ::testing::Test {
 protected:
  explicit FreshFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              (prefix_ + "_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes the bytes to a file of the folder, making the folders on its way.
  void make_file(const std::filesystem::path& relative, const std::string& bytes = "x") const {
    std::filesystem::create_directories((folder_ / relative).parent_path());
    std::ofstream(folder_ / relative, std::ios::binary) << bytes;
  }
  std::string read_bytes(const std::filesystem::path& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::filesystem::path folder_;

 private:
  std::string prefix_;
};

}  // namespace console::testing
