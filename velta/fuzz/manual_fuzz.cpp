// Fuzz target: any file shown as the manual, page by page, a key given after each page.
#include <algorithm>
#include <cstdint>
#include <string>

#include "velta/fuzz/velta_fuzzing.h"
#include "velta/manual.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velta;
  fuzzing::empty_run_folder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzzing::write_file("FUZZ.MAN", text);
  // A page holds at least one line of the file: a key for every line and one for the end is enough.
  const auto lines = std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r');
  fuzzing::run_as_program([] { console::testing::run_past_failure([] { show_manual("FUZZ.MAN"); }); },
                          std::string(static_cast<std::size_t>(lines) + 2, ' '));
  return 0;
}
