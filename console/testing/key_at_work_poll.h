// For tests of work that a key stops (a compute or a printout that looks for End between its steps): test
// code runs as the program on a keyboard that hands a key over at a chosen poll of that work, which no key
// script can do (a script's keys arrive only at the program's waits, never at the polls of work that ends
// by itself).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"

namespace console::testing {

// While the object lives, the program's flow is the test's own thread on this keyboard, in the given
// flavour, with its files in `folder`: each key read first gets the next of `typed_first`, then the polls
// find nothing until poll number `key_poll` after them (counted from 1), which finds `key`.
class KeyAtWorkPoll {
 public:
  KeyAtWorkPoll(Flavour flavour, const std::string& folder, int key_poll, const KeyCode& key,
                const std::vector<KeyCode>& typed_first = {});
  ~KeyAtWorkPoll();
  KeyAtWorkPoll(const KeyAtWorkPoll&) = delete;
  KeyAtWorkPoll& operator=(const KeyAtWorkPoll&) = delete;

  // True once the key has been handed over.
  bool key_taken() const;

 private:
  class Keys;
  std::unique_ptr<Keys> keys_;
};

}  // namespace console::testing
