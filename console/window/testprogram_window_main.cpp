// The console layer's test program in the window, in the windows flavour: the window tests drive the
// whole chain with it (the console core's keyboard and screen on the window backend).
#include "console/run.h"
#include "console/testprogram/program.h"
#include "console/window/window.h"

int main(int argc, char** argv) {
  console::RunOptions options;
  options.flavour = console::Flavour::windows;
  options.program_name = "console_testprogram_window";
  options.argc = argc;
  options.argv = argv;
  options.interactive_backend = console::window_backend;
  return console::run_program(console::testprogram::program_main, options);
}
