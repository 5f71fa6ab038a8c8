// The directory listing by pattern, printed into the print window, the deletion of files by pattern
// and new scratch files.
#include "console/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "console/internal/file_names.h"
#include "console/internal/open_files.h"
#include "console/internal/run_state.h"
#include "console/text_console.h"
#include "console/text_file.h"

namespace console {

namespace {

void print_line(const std::string& text) {
  TextConsole::print(text);
  TextConsole::new_line();
}

}  // namespace

void FileSystem::list_files(const std::string& pattern) {
  std::filesystem::path folder;
  bool folder_removed = false;
  try {
    folder = detail::current_directory();
  } catch (const RunError&) {
    folder = detail::former_current_directory();
    folder_removed = true;
  }
  print_line(detail::dos_folder_text(folder));
  detail::ResolvedPattern resolved;
  std::vector<detail::DirectoryEntry> entries;
  try {
    resolved = detail::resolve_pattern(pattern.empty() ? "*.*" : pattern);
    entries = detail::matching_entries(resolved);
  } catch (const RunError& error) {
    // A current folder that was removed holds no files; other missing paths are failures of their own.
    std::error_code ignored;
    folder_removed = folder_removed || !std::filesystem::is_directory(folder, ignored);
    if (error.number != run_error::PATH_NOT_FOUND || !folder_removed) throw;
  }
  if (entries.empty()) RunError::raise(run_error::FILE_NOT_FOUND);
  for (const std::string& row : detail::listing_rows(entries)) print_line(row);
  print_line(detail::free_bytes_line(detail::free_bytes(resolved.folder)));
}

void FileSystem::delete_files(const std::string& pattern) {
  const detail::ResolvedPattern resolved = detail::resolve_pattern(pattern);
  std::vector<detail::DirectoryEntry> files;
  for (detail::DirectoryEntry& entry : detail::matching_entries(resolved)) {
    if (!entry.is_folder) files.push_back(std::move(entry));
  }
  // A name without wildcards deletes one file: the one of exactly that name, else the first that
  // differs only in letter case, as opening it would choose.
  if (!detail::has_wildcards(resolved.name_pattern) && files.size() > 1) {
    const std::filesystem::path typed = resolved.folder / detail::host_name_of(resolved.name_pattern);
    auto exact = std::find_if(files.begin(), files.end(),
                              [&](const detail::DirectoryEntry& entry) { return entry.path == typed; });
    if (exact == files.end()) {
      exact = std::min_element(files.begin(), files.end(),
                               [](const auto& a, const auto& b) { return a.path < b.path; });
    }
    files = {*exact};
  }
  if (files.empty()) RunError::raise(run_error::FILE_NOT_FOUND);
  for (const detail::DirectoryEntry& file : files) {
    if (detail::is_file_open(file.path)) RunError::raise(run_error::FILE_ALREADY_OPEN);
    if (::unlink(file.path.c_str()) != 0) RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
  }
}

std::string FileSystem::create_scratch_file(const std::string& extension) {
  constexpr int NAME_COUNT = 100000;  // "SCR00000" to "SCR99999"
  // Each run starts where the last one of this process stopped, so names are not tried twice.
  static int next_number = 0;
  const std::string suffix = extension.substr(0, 3);
  const std::filesystem::path folder = detail::current_directory();
  for (int tried = 0; tried < NAME_COUNT; ++tried) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "SCR%05d", next_number);
    next_number = (next_number + 1) % NAME_COUNT;
    std::string name = stem;
    if (!suffix.empty()) name.append(".").append(suffix);
    // A name that an entry has in another letter case is taken too: the programs cannot tell them apart.
    if (!detail::matching_entries(detail::resolve_pattern(name)).empty()) continue;
    const std::filesystem::path path = folder / detail::host_name_of(name);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
      ::close(descriptor);
      return name;
    }
    if (errno != EEXIST) RunError::raise(detail::open_error_number(errno, false, path));
  }
  RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
}

}  // namespace console
