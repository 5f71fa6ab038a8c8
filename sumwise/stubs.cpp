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

// --- special_commands.h
void run_special_command() {}
void ask_range_start() {}
void parse_range_start() {}
void ask_range_end() {}
void parse_range_end() {}
void total_command() {}
void average_command() {}
void quit_command() {}
void blank_command() {}
void format_command() {}
void jump_command() {}
void new_command() {}
void window_command() {}
void draw_title_cells() {
  titles_pending = false;
}

// --- replicate.h
void replicate_command() {}
void zap_command() {}
void delete_command() {}
void insert_command() {}

// --- options.h
// Only the sizes for now: the window needs them.
void apply_matrix_size() {
  if (row_limit < matrix_rows) matrix_rows = row_limit;
  if (column_limit < matrix_columns) matrix_columns = column_limit;
  window_rows = matrix_rows < VISIBLE_ROWS ? matrix_rows : static_cast<std::int16_t>(VISIBLE_ROWS);
  window_columns = matrix_columns < VISIBLE_COLUMNS ? matrix_columns : static_cast<std::int16_t>(VISIBLE_COLUMNS);
  last_column_letter = static_cast<char>(64 + matrix_columns);
}
void options_command() {}
void modify_command() {}
void set_defaults_command() {}
void keydef_command() {}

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
