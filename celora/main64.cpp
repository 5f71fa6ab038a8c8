// celora64: the grid spreadsheet of 100 by 100 cells in a window.
#include "celora/state.h"
#include "console/run.h"
#include "console/window/window.h"

int main(int argc, char** argv) {
  return console::run_program(celora::start_up,
                              {console::Flavour::windows, "celora64", argc, argv, console::window_backend});
}
