// The test program's main: the DOS flavour, or the windows flavour when the first argument is
// --windows; the terminal backend when this build has one.
#include <cstring>
#include <vector>

#include "console/run.h"
#include "console/testprogram/program.h"
#ifdef CONSOLE_TESTPROGRAM_TERMINAL
#include "console/terminal/terminal.h"
#endif

int main(int argc, char** argv) {
  console::RunOptions options;
  options.program_name = "console_testprogram";
  std::vector<char*> arguments(argv, argv + argc);
  if (arguments.size() > 1 && std::strcmp(arguments[1], "--windows") == 0) {
    options.flavour = console::Flavour::windows;
    arguments.erase(arguments.begin() + 1);
  }
  options.argc = static_cast<int>(arguments.size());
  options.argv = arguments.data();
#ifdef CONSOLE_TESTPROGRAM_TERMINAL
  options.interactive_backend = console::terminal_backend;
#endif
  return console::run_program(console::testprogram::program_main, options);
}
