// The folder as the programs see it: the directory listing and the deletion of files by pattern
// (file_system.cpp).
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
};

}  // namespace console
