// The sheet file: a header line (rows and columns in use, global format, fixed titles, highlight option)
// and one line per cell of that size, rows outer, each holding the format code, the text and the value.
// SAVE writes it beside the old file and puts it in the old one's place only once it is complete; LOAD
// and the command-line file read it line by line. Also the file-name dialogue that both share, the export
// to comma-separated text, and YEARBOOK's listing of the sheet files of a folder.
#include "sumwise/sheet_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "console/console.h"
#include "sumwise/options.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::NumberText;
using console::TextConsole;
using console::TextFile;

// Every file of these commands is opened as file number 1; the error handler closes it after a failure.
constexpr int SHEET_FILE_NUMBER = 1;

constexpr std::string_view SHEET_EXTENSION = ".SWD";
constexpr std::string_view SHEET_PATTERN = "*.SWD";
constexpr std::string_view EXPORT_EXTENSION = "CSV";

constexpr int LISTING_TOP_ROW = 12;
constexpr int LISTING_BOTTOM_ROW = 24;
constexpr int BOTTOM_ROW = 25;

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char END_OF_FILE_MARK = '\x1A';

// --- Reading the items of one line ------------------------------------------------------------------
// Items as the file's item reader takes them: blanks before an item are passed over; a text that begins
// with a double quote runs to the closing quote (a doubled quote inside stands for one), any other text
// to the next "," with its trailing blanks removed; a number ends at ",", a blank or the line end; after
// an item, blanks and one "," are passed over. A line that runs out gives empty texts and zeros, and
// items beyond the ones asked for are passed over, so that every line stays the line of its own cell.
class LineItems {
 public:
  explicit LineItems(std::string line) : line_(std::move(line)) {}

  std::string text() {
    skip_blanks();
    std::string text;
    if (at('"')) {
      ++position_;
      while (position_ < line_.size()) {
        const char c = line_[position_++];
        if (c != '"') {
          text += c;
        } else if (at('"')) {
          text += '"';
          ++position_;
        } else {
          break;
        }
      }
    } else {
      while (position_ < line_.size() && !at(',')) text += line_[position_++];
      text.erase(text.find_last_not_of(' ') + 1);
    }
    skip_item_end();
    return text;
  }

  double number() {
    skip_blanks();
    const std::size_t start = position_;
    while (position_ < line_.size() && !at(',') && !at(' ')) ++position_;
    const std::string text = line_.substr(start, position_ - start);
    skip_item_end();
    return NumberText::parse(text);
  }

 private:
  bool at(char c) const { return position_ < line_.size() && line_[position_] == c; }
  void skip_blanks() {
    while (at(' ')) ++position_;
  }
  void skip_item_end() {
    skip_blanks();
    if (at(',')) ++position_;
  }

  std::string line_;
  std::size_t position_ = 0;
};

// The lines of the open sheet file.
class OpenFileLines final : public SheetLines {
 public:
  explicit OpenFileLines(TextFile& file) : file_(file) {}
  std::string next_line() override { return file_.read_line(); }

 private:
  TextFile& file_;
};

// --- Writing ------------------------------------------------------------------------------------------

std::string number_item(CellValue value) {
  return NumberText::write_form(value);
}

std::string whole_item(std::int16_t value) {
  return NumberText::write_form(static_cast<std::int32_t>(value));
}

std::string cell_line(int row, int column) {
  return quoted_item(format_code[row][column]) + "," + quoted_item(cell_text[row][column]) + "," +
         number_item(cell_value[row][column]);
}

void write_line(TextFile& file, const std::string& line) {
  file.print(line);
  file.new_line();
}

// --- The file-name dialogue ------------------------------------------------------------------------------

// Asks for the name with the current one as its default; LOAD shows the sheet files of the folder below.
// The answer (".SWD" added to a name without ".") becomes the current file name before any file is
// opened. False when the answer was empty.
bool ask_file_name(bool with_listing) {
  statement(5610);
  clear_prompt_line();
  TextConsole::print("[" + current_file_name + "] ");
  const int answer_column = TextConsole::cursor_column();
  bool answered = true;
  if (with_listing) {
    statement(line::LOAD_LISTING);
    TextConsole::set_print_window(LISTING_TOP_ROW, LISTING_BOTTOM_ROW);
    TextConsole::clear();
    // No sheet file in the folder: the error handler shows "NO FILE" and the dialogue goes on.
    console::run_step([] { console::FileSystem::list_files(std::string(SHEET_PATTERN)); });
    TextConsole::reset_print_window();
  }
  statement(5620);
  TextConsole::locate(1, answer_column);
  std::string name =
      TextConsole::input_line("Enter filespec for spreadsheet data file: ", console::InputEnd::stay);
  statement(5630);
  if (name.empty()) {
    answered = false;
    name = current_file_name;
  }
  statement(5640);
  if (name.find('.') == std::string::npos) name += SHEET_EXTENSION;
  statement(5650);
  current_file_name = name;
  statement(5680);
  erase_cursor_bar();
  return answered;
}

void finish_load() {
  statement(5590);
  redraw();
}

}  // namespace

std::string quoted_item(std::string_view text) {
  std::string item = "\"";
  for (const char c : text) {
    if (c == '"') item += '"';
    item += c;
  }
  return item + "\"";
}

SheetTextLines::SheetTextLines(std::string_view text) : text_(text.substr(0, text.find(END_OF_FILE_MARK))) {}

std::string SheetTextLines::next_line() {
  if (position_ >= text_.size()) console::RunError::raise(console::run_error::INPUT_PAST_END);
  const std::size_t end = std::min(text_.find(CR, position_), text_.size());
  std::string line(text_.substr(position_, end - position_));
  position_ = end;
  if (position_ < text_.size()) ++position_;
  if (position_ < text_.size() && text_[position_] == LF) ++position_;
  return line;
}

void read_sheet(SheetLines& lines) {
  statement(5530);
  LineItems header(lines.next_line());
  // The file's own size: how many cell lines follow, whatever the limits keep of them. The header takes
  // effect as a whole, once every item of it is read.
  const std::int16_t file_rows = console::to_whole16(header.number());
  const std::int16_t file_columns = console::to_whole16(header.number());
  FormatCode file_global_format = header.text();
  std::string file_window_mode = header.text();
  std::string file_bold_option = header.text();
  // A size below 1 describes no sheet: the sheet in use keeps at least one row and one column.
  matrix_rows = file_rows < 1 ? std::int16_t{1} : file_rows;
  matrix_columns = file_columns < 1 ? std::int16_t{1} : file_columns;
  global_format = std::move(file_global_format);
  window_mode = std::move(file_window_mode);
  bold_option = std::move(file_bold_option);
  apply_matrix_size();
  for (int row = 1; row <= file_rows; ++row) {
    for (int column = 1; column <= file_columns; ++column) {
      statement(5540);
      LineItems cell(lines.next_line());
      FormatCode code = cell.text();
      std::string text = cell.text();
      const CellValue value = console::to_single(cell.number());
      // Cells beyond the size in use are read and dropped.
      if (row > matrix_rows || column > matrix_columns) continue;
      format_code[row][column] = std::move(code);
      cell_text[row][column] = std::move(text);
      cell_value[row][column] = value;
    }
  }
}

void save_command() {
  ask_file_name(false);
  statement(5420);
  clear_prompt_line();
  TextConsole::print("Saving data to " + current_file_name);
  statement(5425);
  TextFile file(SHEET_FILE_NUMBER);
  // The new file takes the old one's place only when it is complete: a save that fails leaves the old.
  file.open_output_replacing(current_file_name);
  statement(5430);
  write_line(file, whole_item(matrix_rows) + "," + whole_item(matrix_columns) + "," +
                       quoted_item(global_format) + "," + quoted_item(window_mode) + "," +
                       quoted_item(bold_option));
  for (int row = 1; row <= matrix_rows; ++row) {
    for (int column = 1; column <= matrix_columns; ++column) {
      statement(5440);
      write_line(file, cell_line(row, column));
    }
  }
  statement(5490);
  file.commit_output();
}

void load_command() {
  statement(5510);
  if (!ask_file_name(true)) {
    finish_load();
    return;
  }
  read_data_file();
}

void read_data_file() {
  statement(5520);
  clear_prompt_line();
  TextConsole::print("Loading data from " + current_file_name);
  statement(5525);
  TextFile file(SHEET_FILE_NUMBER);
  file.open_input(current_file_name);
  OpenFileLines lines(file);
  read_sheet(lines);
  statement(5550);
  file.close();
  cursor_row = 1;
  cursor_column = 1;
  window_row_offset = 0;
  window_column_offset = 0;
  statement(5580);
  if (window_mode.empty()) window_mode = " ";
  finish_load();
}

void export_csv_command() {
  statement(8105);
  if (current_file_name.size() < EXPORT_EXTENSION.size()) {
    console::RunError::raise(console::run_error::ILLEGAL_FUNCTION_CALL);
  }
  const std::size_t stem = current_file_name.size() - EXPORT_EXTENSION.size();
  // A sheet saved under a name ending in "CSV" would be its own export: it is never overwritten.
  if (console::ascii_upper(std::string_view(current_file_name).substr(stem)) == EXPORT_EXTENSION) {
    console::RunError::raise(console::run_error::FILE_ALREADY_EXISTS);
  }
  const std::string export_name = current_file_name.substr(0, stem) + std::string(EXPORT_EXTENSION);
  statement(8115);
  clear_prompt_line();
  TextConsole::print("Writing " + export_name + "....");
  TextConsole::new_line();
  statement(8120);
  TextFile file(SHEET_FILE_NUMBER);
  file.open_output(export_name);
  for (int row = 1; row <= matrix_rows; ++row) {
    for (int column = 1; column <= matrix_columns; ++column) {
      statement(8140);
      const FormatCode& code = format_code[row][column];
      if (code == "!") {
        file.print("\"" + cell_text[row][column] + "\"");
      } else if (!code.empty()) {
        file.print(NumberText::print_form(cell_value[row][column]));
      }
      file.print(",");
    }
    statement(8160);
    file.new_line();
  }
  statement(8170);
  file.close();
  clear_prompt_line();
  TextConsole::print(export_name + " created. Press a key to continue...");
  statement(8180);
  wait_for_key();
}

void yearbook_command() {
  statement(8210);
  clear_prompt_line();
  TextConsole::print("Pathname : ");
  const std::string path = TextConsole::input_line("", console::InputEnd::stay);
  statement(8220);
  if (!path.empty() && path.back() != '\\') {
    console::Speaker::beep();
    return;
  }
  statement(line::YEARBOOK_LISTING);
  TextConsole::clear();
  // No sheet file there: the error handler shows "NO FILE" and the prompt follows.
  console::run_step([&] { console::FileSystem::list_files(path + std::string(SHEET_PATTERN)); });
  TextConsole::locate(BOTTOM_ROW, 1);
  TextConsole::set_colors(background_color, foreground_color, border_color);
  TextConsole::print(" Press any key to continue ");
  TextConsole::set_colors(foreground_color, background_color, border_color);
  statement(8240);
  wait_for_key();
  redraw();
}

}  // namespace sumwise
