// For tests of work that End stops (COMPUTE, PRINT): a run of test code in a folder of its own on a
// backend that hands the End key to the program at a chosen poll of the work, which no key script can
// do (a script's keys arrive only at waits, never at the polls of work that ends by itself).
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/internal/test_backend.h"
#include "sumwise/state.h"

namespace sumwise::testing {

// While the object lives the program runs on it (DOS flavour, files in `folder`): the keyboard gives the
// keys typed first, one per read, then finds nothing until poll number `end_poll` after them (counted
// from 1), which finds the End key.
class EndKeyAtPoll {
 public:
  EndKeyAtPoll(const std::string& folder, int end_poll,
               const std::vector<console::KeyCode>& typed_first = {}) {
    for (const console::KeyCode& key : typed_first)
      backend_.batches.push_back({console::testing::press(key)});
    for (int poll = 1; poll < end_poll; ++poll) backend_.batches.push_back({});
    backend_.batches.push_back({console::testing::press(END_KEY)});
    console::detail::RunSetup setup;
    setup.flavour = console::Flavour::dos;
    setup.backend = &backend_;
    setup.directory = folder;
    setup.own_environment = true;
    console::detail::begin_run(setup);
    reset_program_state();
  }
  ~EndKeyAtPoll() { console::detail::end_run(); }
  EndKeyAtPoll(const EndKeyAtPoll&) = delete;
  EndKeyAtPoll& operator=(const EndKeyAtPoll&) = delete;

  // True when the End key was handed over.
  bool end_taken() const { return backend_.batches.empty(); }

 private:
  console::testing::TestBackend backend_;
};

}  // namespace sumwise::testing
