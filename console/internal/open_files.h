// The table of open file numbers as the rest of the core sees it (text_file.cpp): whether a host file
// is open under some number, and the quiet close of every number at the end of a run. Not for programs.
#pragma once

#include <filesystem>

namespace console::detail {

// Whether a file number holds the host file open.
bool is_file_open(const std::filesystem::path& path);

// Closes every open file without raising (the end of a run).
void close_all_files_quietly();

}  // namespace console::detail
