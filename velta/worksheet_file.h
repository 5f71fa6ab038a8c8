// The worksheet file (".WKS"): Save, Load and Delete of the File menu, the listing of worksheet files,
// the picker grid in which a file or a name is chosen, and the F1 manual.
#pragma once

#include <string>

namespace velta {

void show_help();  // F1
void save_command();
void load_command();
void delete_file_command();
void clear_picker_grid();
void fill_picker_with_names();
// Fills the picker with the worksheet files that the command lists; false when it found none (after
// the message "No worksheet files..."); otherwise the user picks one.
bool list_data_files(const std::string& command_line);
void pick_from_grid();

}  // namespace velta
