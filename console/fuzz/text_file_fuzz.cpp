// Fuzz target: TextFile reading any file by lines, text items and number items in both flavours. Every
// way of reading ends (each read takes something or the file is at its end), a line holds no line end
// of its flavour and no Ctrl+Z, and reading past the end raises 62.
#include <cstdint>
#include <fstream>
#include <string>

#include "console/internal/run_state.h"
#include "console/run_error.h"
#include "console/testing/fuzzing.h"
#include "console/text_file.h"

namespace {

using console::TextFile;
using console::testing::finding;

void check_lines(TextFile& file, bool dos, std::size_t most_reads) {
  std::size_t reads = 0;
  while (!file.at_end()) {
    if (++reads > most_reads) finding("reading lines never ends");
    const std::string line = file.read_line();
    if (line.find('\r') != std::string::npos) finding("a line holds a CR");
    if (!dos && line.find('\n') != std::string::npos) finding("a line holds an LF");
    if (line.find('\x1A') != std::string::npos) finding("a line holds a Ctrl+Z");
  }
}

template <typename Read>
void check_items(TextFile& file, Read read, std::size_t most_reads) {
  std::size_t reads = 0;
  while (!file.at_end()) {
    if (++reads > most_reads) finding("reading items never ends");
    try {
      read();
    } catch (const console::RunError& error) {
      // A number item may be beyond the double range or miss its type (DOS), or the last item may
      // stand at the end.
      if (error.number != 6 && error.number != 13 && error.number != 62)
        finding("an item raised " + std::to_string(error.number));
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = console::testing::fresh_fuzz_folder();
  console::testing::FuzzInput input(data, size);
  const std::uint8_t choice = input.byte();
  const bool dos = choice % 2 == 1;
  const std::string bytes = input.rest();
  std::ofstream(folder / "IN.TXT", std::ios::binary | std::ios::trunc) << bytes;

  console::detail::RunSetup setup;
  setup.flavour = dos ? console::Flavour::dos : console::Flavour::windows;
  setup.directory = folder.string();
  setup.own_environment = true;
  console::detail::begin_run(setup);
  TextFile file(1);
  file.open_input("IN.TXT");
  const std::size_t most_reads = bytes.size() + 2;
  switch (choice / 2 % 3) {
    case 0:
      check_lines(file, dos, most_reads);
      break;
    case 1:
      check_items(
          file, [&] { file.read_text_item(); }, most_reads);
      break;
    default:
      check_items(
          file, [&] { file.read_number_item(); }, most_reads);
      break;
  }
  if (file.at_end()) {
    try {
      file.read_line();
      finding("a read past the end gave a line");
    } catch (const console::RunError& error) {
      if (error.number != 62) finding("a read past the end raised " + std::to_string(error.number));
    }
  }
  file.close();
  console::detail::end_run();
  return 0;
}
