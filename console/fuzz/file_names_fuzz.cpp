// Fuzz target: typed names and patterns in a folder of a few entries: resolution to host paths and
// devices, wildcard matching, the rows of a listing, and names between the programs' characters and the
// host's. Only RunErrors come out of a resolution, a name goes to the host and back unchanged, and a
// pattern matches a name that it spells exactly.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "console/internal/file_names.h"
#include "console/internal/run_state.h"
#include "console/run_error.h"
#include "console/testing/fuzzing.h"

namespace {

namespace fs = std::filesystem;
using console::testing::finding;

fs::path prepared_folder() {
  fs::path folder = console::testing::fresh_fuzz_folder();
  fs::create_directories(folder / "SUB" / "deeper");
  for (const char* name : {"DATA.CLD", "data.cld", "OTHER.TXT", "SUB/INNER.CLD", "NOEXT", "long name.text"})
    std::ofstream(folder / name) << "x";
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = prepared_folder();
  console::testing::FuzzInput input(data, size);
  const std::string first = input.text_until('\n');
  const std::string second = input.rest();

  console::detail::RunSetup setup;
  setup.directory = folder.string();
  setup.own_environment = true;
  console::detail::begin_run(setup);
  // Names that lead outside the folder are only resolved, never opened.
  try {
    const console::detail::ResolvedName resolved = console::detail::resolve_name(first);
    if (resolved.device == console::detail::Device::none && resolved.path.empty())
      finding("a file without a path");
  } catch (const console::RunError&) {
  }
  try {
    const console::detail::ResolvedPattern pattern = console::detail::resolve_pattern(first);
    if (pattern.folder.lexically_normal().string().rfind(folder.string(), 0) == 0) {
      const std::vector<console::detail::DirectoryEntry> entries = console::detail::matching_entries(pattern);
      console::detail::listing_rows(entries);
    }
    console::detail::dos_folder_text(pattern.folder);
  } catch (const console::RunError&) {
  }
  console::detail::matches_pattern(first, second);
  if (!console::detail::has_wildcards(second) && !second.empty() &&
      !console::detail::matches_pattern(second, second))
    finding("a name does not match itself: " + second);
  if (console::detail::program_name_of(console::detail::host_name_of(first)) != first)
    finding("a name changed on its way to the host and back");
  console::detail::device_of_part(first);
  console::detail::end_run();
  return 0;
}
