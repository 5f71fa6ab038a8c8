// What the core's unit tests share: a flavour set for one test step, the RunError number that an action
// raises, a check that must end within a time, the choice of flavours that a case holds in, and a fixture
// that runs each test in a fresh folder of its own. Used by the layer's own tests only; programs' tests use
// console/testing/testing.h.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/internal/run_state.h"
#include "console/testing/testing.h"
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

// Each test runs in a fresh folder of its own (the kit's TemporaryFolder), which goes with everything in
// it when the test ends.
class FreshFolderTest : public ::testing::Test {
 protected:
  // Writes the bytes to a file of the folder, making the folders on its way.
  void make_file(const std::filesystem::path& relative, const std::string& bytes = "x") const {
    temporary_.write_file(relative, bytes);
  }
  std::string read_bytes(const std::filesystem::path& name) const { return temporary_.read_file(name); }

 private:
  TemporaryFolder temporary_;

 protected:
  const std::filesystem::path& folder_ = temporary_.path();
};

}  // namespace console::testing
