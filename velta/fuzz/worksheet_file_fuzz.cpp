// Fuzz target: any file loaded as a worksheet, shown, recalculated and shown again, then saved, loaded
// into a fresh worksheet and saved again. However the file was made, the worksheet the program saved
// loads back to itself: the two saves are the same bytes.
#include <cstdint>
#include <string>

#include "velta/fuzz/velta_fuzzing.h"
#include "velta/recalculation.h"
#include "velta/screen.h"
#include "velta/worksheet_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velta;
  fuzzing::empty_run_folder();
  fuzzing::write_file("IN.WKS", std::string(reinterpret_cast<const char*>(data), size));
  bool saved = false;
  fuzzing::run_as_program(
      [&] {
        console::testing::run_past_failure([] { read_worksheet_file("IN.WKS"); });
        console::testing::run_past_failure(redraw);
        console::testing::run_past_failure(recalculate);
        console::testing::run_past_failure(redraw);
        console::testing::run_past_failure([] { write_worksheet_file("ONE.WKS"); });
        reset_program_state();
        restart();
        console::testing::run_past_failure([] { read_worksheet_file("ONE.WKS"); });
        console::testing::run_past_failure([] { write_worksheet_file("TWO.WKS"); });
        saved = true;
      },
      // Keys for the messages that wait (an expression error in a recalculation waits for one).
      std::string(200, ' '));
  if (saved && fuzzing::file_bytes("ONE.WKS") != fuzzing::file_bytes("TWO.WKS"))
    console::testing::finding("a saved worksheet does not load back to itself");
  return 0;
}
