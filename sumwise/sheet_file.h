// The sheet file (SAVE, LOAD and the command-line file), the export to comma-separated text and YEARBOOK.
#pragma once

namespace sumwise {

void save_command();
void load_command();
// Loads the sheet file named by current_file_name and redraws.
void read_data_file();
void export_csv_command();
void yearbook_command();

}  // namespace sumwise
