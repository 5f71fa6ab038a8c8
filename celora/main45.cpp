// celora45: the grid spreadsheet of 56 by 56 cells in the DOS text mode, here a terminal.
#include "celora/state.h"
#include "console/run.h"
#include "console/terminal/terminal.h"

int main(int argc, char** argv) {
  return console::run_program(celora::start_up,
                              {console::Flavour::dos, "celora45", argc, argv, console::terminal_backend});
}
