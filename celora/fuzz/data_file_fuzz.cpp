// Fuzz target: any file loaded as a data file, then saved and loaded in turn three times. A value's text
// of seven digits may lead to a neighbouring single once (at a power of ten), never after that: from the
// second save on, a file the program saved loads back to the same grid, so the saves are the same bytes.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "celora/data_file.h"
#include "celora/fuzz/celora_fuzzing.h"

namespace {

std::string file_bytes(const std::string& name) {
  std::ifstream file(celora::fuzzing::run_folder() / name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celora;
  fuzzing::empty_run_folder();
  std::ofstream(fuzzing::run_folder() / "IN.CLD", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  bool compared = false;
  fuzzing::run_as_program(
      [&] {
        fuzzing::run_command(load_command);
        // A file that fails to load (a value beyond the single range) shows its error and ends here.
        if (current_file_name != "IN.CLD") return;
        fuzzing::run_command(save_command);
        fuzzing::run_command(load_command);
        fuzzing::run_command(save_command);
        compared = true;
      },
      "IN{Enter}N"
      "ONE{Enter}"
      "ONE{Enter}N"
      "TWO{Enter}");
  if (compared && file_bytes("ONE.CLD") != file_bytes("TWO.CLD"))
    console::testing::finding("a saved file does not load back to the same grid");
  return 0;
}
