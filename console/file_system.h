// The folder as the programs see it: the directory listing, the deletion of files by pattern and new
// scratch files (file_system.cpp).
#pragma once

#include <string>

namespace console {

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

}  // namespace console
