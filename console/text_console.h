// The 80 by 25 text screen as the programs see it: cursor, colours, printing with its print window,
// direct cell access, line and item input, and the window build's title and font.
#pragma once

#include <string>

#include "console/types.h"

namespace console {

// Where the cursor is left after TextConsole::input_line.
enum class InputEnd {
  next_row,  // the cursor goes to column 1 of the next row (Celora)
  stay,      // the cursor stays right after the typed answer (Sumwise)
};

class TextConsole {
 public:
  // Clears the print window (the whole screen when none is set; in DOS rows 1 to 24 once one is set) in
  // the current colours; cursor to its top left.
  static void clear();
  // Rows 1 to 25, columns 1 to 80; outside raises RunError 5.
  static void locate(int row, int column);
  // Moves the cursor to a column of its row.
  static void locate_column(int column);
  // Foreground 0 to 15 (16 to 31 blinking), background 0 to 7 (8 to 15: blink bit and the low three
  // bits); other values raise RunError 5. The border colour is accepted and has no place to show.
  static void set_colors(int foreground, int background);
  static void set_colors(int foreground, int background, int border);
  static void set_foreground(int foreground);
  // Writes at the cursor; a text that does not fit the rest of the row starts on the next row.
  static void print(const std::string& text);
  static void new_line();
  static void tab_to(int column);
  static void set_print_window(int top, int bottom);
  static void reset_print_window();
  static int cursor_column();
  static int cursor_row();
  static void set_cursor_visible(bool visible);
  static void set_cursor_shape(int start_line, int end_line);
  static bool is_monochrome();
  // Direct cell access: no cursor move, no scrolling.
  static void set_attribute(int row, int column, TextAttribute attribute);
  static ScreenCell read_cell(int row, int column);
  static void write_cell(int row, int column, ScreenCell cell);
  // Prints the prompt and reads an edited line with echo until Enter.
  static std::string input_line(const std::string& prompt, InputEnd end = InputEnd::next_row);
  // As input_line, with "? " after the prompt when asked for, and one item read ("Redo from start").
  static std::string input_field(const std::string& prompt, bool question_mark);
  static void set_width(int columns);
  static void hide_key_line();
  // The window build only.
  static void set_title(const std::string& text);
  static int load_font(const std::string& file, int pixel_height, const std::string& options);
  static void use_font(int handle);
};

}  // namespace console
