// Sequential text files and devices by file number, the directory listing and deletion by pattern,
// and the printer.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "console/types.h"

namespace console {

// One item of TextFile::write_items: a text (written in double quotes) or a number (write form).
using FileItem = std::variant<std::string, float, double, std::int32_t>;

// A handle on one of the platform's file numbers (1 to 15). Opening a number already in use raises 55.
class TextFile {
 public:
  explicit TextFile(int number) : number_(number) {}
  int number() const { return number_; }

  // Opens a file for reading: missing raises 53.
  void open_input(const std::string& name);
  // Creates or empties a file, or opens a device such as "LPT1:", for writing.
  void open_output(const std::string& name);
  // As open_output, but writes to a new file beside the named one; the named file stays as it was until
  // commit_output puts the new file in its place in one step. A device name opens the device and
  // commit_output then only closes it. Closing the file any other way (close, close_all, the end of the
  // run) removes the new file and leaves the named one untouched.
  void open_output_replacing(const std::string& name);
  // Closes a file opened by open_output_replacing and puts it in the place of the named file. Failures
  // raise a RunError and remove the new file.
  void commit_output();
  void close();
  // Closes the file if it is open, for an error handler: bytes that cannot be written are dropped and
  // nothing is raised, so that tidying up after one failure cannot fail again.
  void close_quietly();
  static void close_all();

  // The next line without its line end; past the end raises 62.
  std::string read_line();
  bool at_end();
  // One comma- or line-separated item, as a text or as a number read as NumberText::parse reads it.
  std::string read_text_item();
  double read_number_item();
  // One line of comma-separated items and CR LF.
  void write_items(const std::vector<FileItem>& items);
  // Writes the text unchanged, counting the output column.
  void print(const std::string& text);
  void tab_to(int column);
  void new_line();

 private:
  int number_;
};

class FileSystem {
 public:
  // Prints into the print window the current directory, the matching names in columns and the free
  // bytes; no match raises 53 after the directory line.
  static void list_files(const std::string& pattern);
  // Deletes every matching file; no match raises 53.
  static void delete_files(const std::string& pattern);
  // Creates a new empty file in the current directory under a name that no file there has, in any
  // letter case ("SCR" and five digits, then "." and the given extension, at most three characters),
  // and returns that name. It never opens or empties a file that was there before.
  static std::string create_scratch_file(const std::string& extension);
};

class Printer {
 public:
  static void print(const std::string& text);
  static void new_line();
  // The printer's line width, 1 to 255.
  static void set_width(int columns);
  // The line width of a device such as "LPT1:" for files later opened on it; outside 1 to 255 raises 5.
  static void set_device_width(const std::string& device, int columns);
};

}  // namespace console
