// The worksheet file (".WKS") and the File menu's Save, Load and Delete. The file is text, lines ended
// by CR LF, in four sections without headers: the formula entries up to and including the end marker
// (a line "column , row" and the formula text), the value entries likewise (the cell line, the value
// text, a line "format , decimals"), the names up to and including the first empty one (the cell line
// and the name) and the widths of columns 1 to 100, one to a line. Numbers are 16-bit whole numbers in
// print form (" 3 , 12 "), texts stand as they are.
#pragma once

#include <string>

namespace velta {

void save_command();
void load_command();
void delete_file_command();

// Writes the four sections into the named file (or device). The previous file of that name stays as it
// was until the whole worksheet is written; then the new one takes its place.
void write_worksheet_file(const std::string& file_name);
// Reads the four sections of the named file into the tables from slot 1, without emptying them first:
// slots after the loaded end marker keep what they held. Nothing read is checked. A file that fails
// part way (ends early, a number out of the 16-bit range) leaves what was read until then, each cell
// table ended by an end marker after its last entry read.
void read_worksheet_file(const std::string& file_name);

}  // namespace velta
