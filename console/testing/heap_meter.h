// The most heap bytes in use while a meter lives, for tests that bound the memory of one step (a loader
// that reads a file as a stream). The test kit's operator new and delete count the bytes; under the
// address sanitizer, which keeps a heap of its own, nothing is counted and the tests skip.
#pragma once

#include <cstddef>

namespace console::testing {

class HeapMeter {
 public:
  // Counts from the bytes in use now.
  HeapMeter();
  HeapMeter(const HeapMeter&) = delete;
  HeapMeter& operator=(const HeapMeter&) = delete;

  // False where the bytes are not counted.
  static bool available();
  // The most bytes in use since the meter started, above what was in use then.
  std::size_t peak_bytes() const;

 private:
  std::size_t start_;
};

}  // namespace console::testing
