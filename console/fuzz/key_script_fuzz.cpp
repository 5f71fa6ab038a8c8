// Fuzz target: the key-script parser on any text, and a script that parses delivered to a small program
// that reads, waits and polls, from the default clock or the latest one. The run ends by its script, or
// by its time running out once the virtual clock reaches its end; never otherwise.
#include <cstdint>
#include <string>

#include "console/internal/key_script.h"
#include "console/keyboard.h"
#include "console/run.h"
#include "console/system_clock.h"
#include "console/testing/fuzzing.h"

namespace {

using console::testing::finding;

void reader() {
  for (unsigned step = 0;; ++step) {
    switch (step % 5) {
      case 0:
        console::Keyboard::wait_char();
        break;
      case 1:
        console::Keyboard::read_key();
        break;
      case 2:
        console::Keyboard::last_scan_code();
        break;
      case 3:
        console::SystemClock::delay(0.1);
        break;
      default:
        console::SystemClock::sleep(1);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::testing::FuzzInput input(data, size);
  const std::uint8_t choice = input.byte();
  const std::string text = input.rest();
  try {
    console::detail::parse_key_script(text);
  } catch (const console::detail::KeyScriptError&) {
    return 0;
  }
  console::HeadlessOptions options;
  options.script = text;
  options.timeout_seconds = 20;
  if (choice % 2 == 1) options.clock = "9999-12-31 23:59:59";
  const console::HeadlessResult result = console::run_headless(reader, console::Flavour::dos, options);
  if (result.end == "script") return 0;
  // The clock's line: "clock YYYY-..."; a run whose virtual time ran out is far in the future.
  const std::string& last = result.dumps.back();
  const std::size_t clock = last.find("\nclock ");
  const long long year = clock == std::string::npos ? 0 : std::stoll(last.substr(clock + 7));
  if (result.end != "timeout" || year < 100000) finding("the run ended \"" + result.end + "\"");
  return 0;
}
