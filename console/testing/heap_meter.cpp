// The heap meter: operator new and delete replaced for the test programs that link the kit, counting
// the usable size of every block in use and the most in use since a meter started.
#include "console/testing/heap_meter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CONSOLE_HEAP_METER 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONSOLE_HEAP_METER 0
#endif
#endif
#ifndef CONSOLE_HEAP_METER
#define CONSOLE_HEAP_METER 1
#endif

namespace {

std::atomic<std::size_t> bytes_in_use{0};
std::atomic<std::size_t> most_in_use{0};

}  // namespace

#if CONSOLE_HEAP_METER

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = bytes_in_use.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  std::size_t most = most_in_use.load();
  while (now > most && !most_in_use.compare_exchange_weak(most, now)) {
  }
  return block;
}

void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  bytes_in_use.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

#endif

namespace console::testing {

HeapMeter::HeapMeter() : start_(bytes_in_use.load()) {
  most_in_use.store(start_);
}

bool HeapMeter::available() {
  return CONSOLE_HEAP_METER != 0;
}

std::size_t HeapMeter::peak_bytes() const {
  const std::size_t most = most_in_use.load();
  return most > start_ ? most - start_ : 0;
}

}  // namespace console::testing
