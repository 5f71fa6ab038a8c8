// Random keys for whole programs: the keys that bytes stand for, one run in a fresh folder, the soak and
// the whole-program fuzz target.
#include "console/testing/program_keys.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string_view>

#include "console/testing/fuzzing.h"

namespace console::testing {

namespace {

namespace fs = std::filesystem;

// Turns bytes into a key script, runs a program on that script in a folder of its own, and judges
// how the run ended. The soak and the fuzz target both go through key_script_of_bytes and then
// run_program_keys, where an empty answer means an allowed end and other text is the finding.
// Bytes keep their meaning only while the key table and the program's own keys stay the same, in
// the same order. Runs share nothing here but a counter that keeps their folders apart.
constexpr std::size_t MOST_FUZZ_KEYS = 4000;
constexpr double FUZZ_RUN_SECONDS = 20;

// The keys bytes stand for. Enter and the function keys stand several times, so that commands and their
// prompts come often; a few names of files and devices make loads, saves and prints likely to reach
// something.
constexpr auto Keys = std::to_array<std::string_view>({
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "N",
    "Q",
    "R",
    "S",
    "T",
    "V",
    "X",
    "Y",
    "y",
    "n",
    "c",
    "r",
    "x",
    "v",
    "=",
    "@",
    "$",
    "+",
    "&",
    ">",
    "<",
    "#",
    ",",
    ":",
    "(",
    ")",
    "*",
    "^",
    "%",
    ".",
    "-",
    "!",
    "~",
    "{Space}",
    ";",
    "\"",
    "?",
    "'",
    "_",
    "[",
    "]",
    "{{",
    "}",
    "|",
    "{Enter}",
    "{Enter}",
    "{Enter}",
    "{Enter}",
    "{Enter}",
    "{Enter}",
    "{Esc}",
    "{BS}",
    "{Tab}",
    "{F1}",
    "{F2}",
    "{F2}",
    "{F3}",
    "{F3}",
    "{F4}",
    "{F4}",
    "{F5}",
    "{F5}",
    "{F6}",
    "{F7}",
    "{F8}",
    "{F9}",
    "{F10}",
    "{F11}",
    "{F12}",
    "{F12}",
    "{Up}",
    "{Down}",
    "{Left}",
    "{Right}",
    "{Up}",
    "{Down}",
    "{Left}",
    "{Right}",
    "{Home}",
    "{End}",
    "{PgUp}",
    "{PgDn}",
    "{Ins}",
    "{Del}",
    "{Ctrl+Z}",
    "{Ctrl+C}",
    "{Ctrl+V}",
    "{Ctrl+X}",
    "{Ctrl+A}",
    "{Ctrl+Left}",
    "{Ctrl+Right}",
    "{Ctrl+Home}",
    "{Shift+Tab}",
    "{Alt+X}",
    "{code 200}",
    "{code 0}",
    "{wait 1}",
    "{wait 0.05}",
    "{hold 0.35 Right}",
    "{hold 0.2 Down}",
    "DATA",
    "DATA{Enter}",
    "CON",
    "NUL",
    "LPT1",
    "PRN",
    "55,55",
    "99,99",
    "0,0",
    "1E+38",
    "65536",
    "{F2}@#00,00+1{Enter}",
    "{F2}=1E+30{Enter}",
    "{F2}+00,00:09,09{Enter}",
});

// Tells apart the folders of runs in one process; the process id in the name does so between
// processes.
std::atomic<unsigned> run_count{0};

// A new folder for one run, with the program's files in it.
fs::path run_folder(const ProgramUnderTest& program) {
  // In process 4321 the first run gets spreadsheets_keys_4321_0 and the next one
  // spreadsheets_keys_4321_1.
  fs::path folder = fs::temp_directory_path() /
                    ("spreadsheets_keys_" + std::to_string(::getpid()) + "_" + std::to_string(run_count++));
  std::error_code ignored;
  // Process ids come round again, so a folder of this name may be left from an earlier process;
  // its files must not leak into this run.
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  // A missing folder is passed over like an empty path, and the run then starts without files.
  if (!program.files.empty() && fs::is_directory(program.files, ignored)) {
    for (const auto& entry : fs::directory_iterator(program.files)) {
      // Only the files directly in the folder are copied; its subfolders are left out.
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    }
  }
  return folder;
}

std::string value_after(int& index, int argc, char** argv) {
  if (index + 1 >= argc) {
    std::fprintf(stderr, "%s needs a value\n", argv[index]);
    std::exit(2);
  }
  // The index is the caller's own, so the option loop goes on after the value: for "--runs 5" at
  // index 1 this returns argv[2] and leaves index at 2.
  return argv[++index];
}

}  // namespace

std::string key_script_of_bytes(const std::uint8_t* data, std::size_t size) {
  return key_script_of_bytes(data, size, {});
}

std::string key_script_of_bytes(const std::uint8_t* data, std::size_t size,
                                const std::vector<std::string>& own_keys) {
  const std::size_t choices = Keys.size() + own_keys.size();
  std::string script;
  for (std::size_t i = 0; i < size; ++i) {
    // The table has 130 common keys. Without own keys byte 130 wraps round to the first entry,
    // "0"; with one own key there are 131 choices, so byte 130 gives that key and byte 131 gives
    // "0". A key added to either list therefore changes what stored bytes stand for.
    const std::size_t choice = data[i] % choices;
    if (choice < Keys.size()) {
      script += Keys[choice];
    } else {
      script += own_keys[choice - Keys.size()];
    }
  }
  return script;
}

std::string run_program_keys(const ProgramUnderTest& program, const std::string& script,
                             double timeout_seconds) {
  const fs::path folder = run_folder(program);
  HeadlessOptions options;
  options.script = script;
  options.directory = folder.string();
  options.timeout_seconds = timeout_seconds;
  options.names_stay_in_folder = true;
  const HeadlessResult result = run_headless(program.entry, program.flavour, options);
  std::error_code ignored;
  // A run may have taken rights away from its folder; the owner needs them back for the removal.
  // Errors are ignored in both steps, so that cleaning up does not change the verdict.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder, ignored);
  const bool allowed_end = result.end == "script" || result.end == "program 0";
  // Both must hold: a run whose end reads "script" is still reported when its exit status is not
  // EXIT_ENDED.
  if (allowed_end && result.exit_status == EXIT_ENDED) return {};
  std::string why = program.name + ": the run ended \"" + result.end + "\" with status " +
                    std::to_string(result.exit_status);
  if (!result.message.empty()) why += " (" + result.message + ")";
  why += "; its last screen:\n";
  for (const std::string& row : result.text_rows) why += "  |" + row + "|\n";
  return why;
}

int soak_main(int argc, char** argv, const ProgramUnderTest& program) {
  long runs = 100;
  double seconds = 60;
  long keys = 300;
  // The default differs from one soak to the next; the closing line prints it, so the same keys
  // can be had again with --seed.
  auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  fs::path keep = fs::current_path();
  for (int index = 1; index < argc; ++index) {
    const std::string option = argv[index];
    if (option == "--runs") {
      runs = std::stol(value_after(index, argc, argv));
    } else if (option == "--seconds") {
      seconds = std::stod(value_after(index, argc, argv));
    } else if (option == "--keys") {
      keys = std::stol(value_after(index, argc, argv));
    } else if (option == "--seed") {
      seed = std::stoull(value_after(index, argc, argv));
    } else if (option == "--keep") {
      keep = value_after(index, argc, argv);
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--seconds S] [--keys K] [--seed X] [--keep DIR]\n",
                   argv[0]);
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long done = 0;
  long findings = 0;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(keys));
  // The time is looked at only between runs, so the last run may go past the limit.
  while (done < runs && elapsed() < seconds) {
    // Each run has a generator of its own, seeded with the seed plus the run's number. Run 7 of
    // seed 100 can thus be repeated alone with --seed 107 --runs 1 and the same --keys, without
    // the seven runs before it.
    std::mt19937_64 random(seed + static_cast<std::uint64_t>(done));
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random() & 0xFF);
    const std::string why =
        run_program_keys(program, key_script_of_bytes(bytes.data(), bytes.size(), program.own_keys), 60);
    if (!why.empty()) {
      ++findings;
      const fs::path kept =
          keep / (program.name + "-" + std::to_string(seed) + "-" + std::to_string(done) + ".keys");
      // The raw bytes are kept, not the script, because the fuzz target takes bytes and translates
      // them itself.
      std::ofstream(kept, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      std::fprintf(stderr, "FINDING (kept as %s): %s\n", kept.c_str(), why.c_str());
    }
    ++done;
  }
  std::printf("soak %s: seed %llu, %ld runs of %ld keys, %.1f s, %ld findings\n", program.name.c_str(),
              static_cast<unsigned long long>(seed), done, keys, elapsed(), findings);
  return findings == 0 ? 0 : 1;
}

void fuzz_program_keys(const ProgramUnderTest& program, const std::uint8_t* data, std::size_t size) {
  // Bytes past the first 4,000 are dropped, so inputs that differ only there give the same run.
  const std::string script = key_script_of_bytes(data, std::min(size, MOST_FUZZ_KEYS), program.own_keys);
  const std::string why = run_program_keys(program, script, FUZZ_RUN_SECONDS);
  // The text in why ends with a line break, so the keys start on a line of their own.
  if (!why.empty()) finding(why + "keys: " + script);
}

}  // namespace console::testing
