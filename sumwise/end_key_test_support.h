// For tests of work that End stops (COMPUTE, PRINT): a run of test code in a folder of its own on a
// backend that hands the End key to the program at a chosen poll of the work, which no key script can
// do (a script's keys arrive only at waits, never at the polls of work that ends by itself).
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/testing/key_at_work_poll.h"
#include "sumwise/state.h"

namespace sumwise::testing {

// While the object lives the program runs on it (DOS flavour, files in `folder`): the keyboard gives the
// keys typed first, one per read, then finds nothing until poll number `end_poll` after them (counted
// from 1), which finds the End key.
class EndKeyAtPoll {
 public:
  EndKeyAtPoll(const std::string& folder, int end_poll, const std::vector<console::KeyCode>& typed_first = {})
      : keys_(console::Flavour::dos, folder, end_poll, END_KEY, typed_first) {
    reset_program_state();
  }

  // True when the End key was handed over.
  bool end_taken() const { return keys_.key_taken(); }

 private:
  console::testing::KeyAtWorkPoll keys_;
};

}  // namespace sumwise::testing
