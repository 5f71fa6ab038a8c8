// Fuzz target: any settings file read at start: the reading ends, and the printer's codes are those of
// one of the printer types, or none.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "celora/fuzz/celora_fuzzing.h"
#include "celora/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celora;
  fuzzing::empty_run_folder();
  std::ofstream(fuzzing::run_folder() / "CELORA45.INI", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  fuzzing::run_as_program([] {
    fuzzing::run_command(read_settings);
    fuzzing::run_command(choose_printer_codes);
    const std::array<std::string, 4> none{};
    const std::array<std::string, 4> escp = {"\033E", "\033F", "\017", "\022"};
    const std::array<std::string, 4> pcl = {"\033(s7B", "\033(s0B", "\033&k2S", "\033&k0S"};
    if (printer_codes != none && printer_codes != escp && printer_codes != pcl)
      console::testing::finding("printer codes of no printer type");
    if ((printer_codes == escp) != (printer_type == 1) || (printer_codes == pcl) != (printer_type == 2))
      console::testing::finding("printer codes of another type");
  });
  return 0;
}
