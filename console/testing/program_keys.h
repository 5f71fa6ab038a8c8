// Random keys for a whole program on the headless console: the keys that bytes stand for, a run of them
// in a fresh copy of the program's files that must end as the program's own routes allow, the soak that
// runs such keys again and again, and the whole-program fuzz target. A program joins both with one line
// of CMake, add_program_fuzzing (fuzz/fuzzing.cmake), which generates the soak's main and the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console/run.h"
#include "console/types.h"

namespace console::testing {

struct ProgramUnderTest {
  ProgramEntry entry;
  Flavour flavour = Flavour::dos;
  std::string name;
  // A folder whose files are copied into the folder of every run (settings and data files); may be empty.
  std::filesystem::path files;
  // Keys of the program's own that bytes stand for besides the common ones (such as "/", where it opens
  // the program's commands). Names typed in a run stay in its folder all the same: the run refuses a
  // name with a folder part.
  std::vector<std::string> own_keys;
};

// The key script that the bytes stand for: each byte one of the keys a user may type (letters, digits,
// signs, the named keys, short waits and holds, a few file names), chosen by its value. No common key
// types a "\" or a "/"; a program's own keys may, and run_program_keys keeps typed names in the folder.
std::string key_script_of_bytes(const std::uint8_t* data, std::size_t size);
// As above, with the program's own keys after the common ones in the choice.
std::string key_script_of_bytes(const std::uint8_t* data, std::size_t size,
                                const std::vector<std::string>& own_keys);

// Runs the script headless in a fresh copy of the program's files, with an environment of its own, where
// names stay in the run's folder.
// Empty when the run ended by the script or by the program's own end; otherwise what went wrong (an
// uncaught failure, an internal error, a run that did not end within the time).
std::string run_program_keys(const ProgramUnderTest& program, const std::string& script,
                             double timeout_seconds);

// The soak: `--runs N --seconds S --keys K --seed X --keep DIR` (defaults 100, 60, 300, the time, the
// current folder): runs of K random keys until N runs or S seconds are done; each run that did not end
// as allowed is kept as DIR/NAME-SEED-RUN.keys (the bytes, for the NAME_keys fuzz target) and counts as
// a finding. Prints one line of figures; the status is 1 when there was a finding.
int soak_main(int argc, char** argv, const ProgramUnderTest& program);

// The whole-program fuzz target: the input's bytes as keys (at most 4,000), a finding when the run did
// not end as allowed.
void fuzz_program_keys(const ProgramUnderTest& program, const std::uint8_t* data, std::size_t size);

}  // namespace console::testing
