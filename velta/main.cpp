// velta: the menu-driven spreadsheet with keyboard macros, in the DOS text mode, here a terminal.
#include "console/run.h"
#include "console/terminal/terminal.h"
#include "velta/main_loop.h"

int main(int argc, char** argv) {
  return console::run_program(velta::start_up,
                              {console::Flavour::dos, "velta", argc, argv, console::terminal_backend});
}
