// sumwise: the slash-command spreadsheet of 99 rows by 26 columns in the DOS text mode, here a terminal.
#include "console/run.h"
#include "console/terminal/terminal.h"
#include "sumwise/main_loop.h"

int main(int argc, char** argv) {
  return console::run_program(sumwise::program_entry,
                              {console::Flavour::dos, "sumwise", argc, argv, console::terminal_backend});
}
