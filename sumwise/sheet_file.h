// The sheet file (SAVE, LOAD and the command-line file), the export to comma-separated text and YEARBOOK.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"

namespace sumwise {

void save_command();
void load_command();
// Loads the sheet file named by current_file_name and redraws.
void read_data_file();
void export_csv_command();
void yearbook_command();

// --- The sheet file's lines ---------------------------------------------------------------------------
// A sheet file is read line by line from a source; each line holds the items of the header or of one
// cell. The loader takes its lines from the open file, or from a text (for checks of the loader alone).

class SheetLines {
 public:
  virtual ~SheetLines() = default;
  // The next line without its line end; past the last line raises RunError 62.
  virtual std::string next_line() = 0;
};

// The lines of a text as the file would give them: a line ends at CR (an LF right after it is passed
// over, other LFs stay in the line) and a Ctrl+Z byte ends the text.
class SheetTextLines final : public SheetLines {
 public:
  explicit SheetTextLines(std::string_view text);
  std::string next_line() override;

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// The header line and the cell lines from the source into the sheet: the size in use (lowered to the
// limits by apply_matrix_size), the global format, the fixed titles and the highlight option, then
// every cell line of the size the header names; cells beyond the limits are read and dropped.
void read_sheet(SheetLines& lines);

// A text item as the sheet file writes it: between double quotes, a double quote inside doubled.
std::string quoted_item(std::string_view text);

}  // namespace sumwise
