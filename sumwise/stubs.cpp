// Temporary: empty definitions of the routines that are not written yet, so that the program builds and
// runs while they are. Each goes from here when its real definition is written.
#include "console/console.h"
#include "sumwise/help.h"
#include "sumwise/options.h"
#include "sumwise/printing.h"
#include "sumwise/replicate.h"
#include "sumwise/sheet_file.h"
#include "sumwise/special_commands.h"
#include "sumwise/state.h"

namespace sumwise {

// --- sheet_file.h
void save_command() {}
void load_command() {}
void read_data_file() {}
void export_csv_command() {}
void yearbook_command() {}

// --- printing.h
void print_command() {}

// --- help.h
void show_help() {}
void shell_out() {}

}  // namespace sumwise
