// Typed names and what they reach on the host: resolution to host paths and devices, wildcard
// matching, the entries of a listing and how they are laid out, the failure numbers of the host's
// errors, and the output column with its line width.
#include "console/internal/file_names.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <system_error>

#include "console/ascii.h"
#include "console/internal/code_page.h"
#include "console/internal/run_state.h"
#include "console/types.h"

namespace console::detail {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t MOST_FREE_BYTES = 2'147'483'647;
constexpr int LISTING_FIELD_WIDTH = 18;
constexpr int LISTING_ROW_WIDTH = 80;

bool is_separator(char character) {
  return character == '\\' || character == '/';
}

bool is_ascii_letter(char character) {
  const char upper = ascii_upper(character);
  return upper >= 'A' && upper <= 'Z';
}

// Characters that no part of a name may hold (the wildcards are checked apart).
bool is_forbidden_in_name(char character) {
  const auto byte = static_cast<unsigned char>(character);
  return byte < 32 || byte == 127 || character == '"' || character == '<' || character == '>' ||
         character == '|' || character == ':';
}

// A typed name taken apart: whether it starts at the root, its parts, and whether it ended in a
// separator (an empty last part).
struct NameParts {
  bool from_root = false;
  std::vector<std::string> parts;
  bool ends_in_separator = false;
};

NameParts split_name(const std::string& name) {
  std::string rest = name;
  if (rest.size() >= 2 && rest[1] == ':' && is_ascii_letter(rest[0])) {
    if (ascii_upper(rest[0]) != 'C') RunError::raise(run_error::DEVICE_UNAVAILABLE);
    rest.erase(0, 2);
  }
  NameParts result;
  result.from_root = !rest.empty() && is_separator(rest.front());
  result.ends_in_separator = rest.empty() || is_separator(rest.back());
  std::string part;
  for (const char character : rest) {
    if (is_separator(character)) {
      if (!part.empty()) result.parts.push_back(part);
      part.clear();
    } else {
      part += character;
    }
  }
  if (!part.empty()) result.parts.push_back(part);
  return result;
}

void check_folder_part(const std::string& part) {
  for (const char character : part) {
    if (is_forbidden_in_name(character) || character == '*' || character == '?') {
      RunError::raise(run_error::BAD_FILE_NAME);
    }
  }
}

// The last part of a file name: no forbidden character, no wildcard, and a name before the extension.
void check_file_part(const std::string& part) {
  check_folder_part(part);
  const std::string base = part.substr(0, part.find('.'));
  if (base.find_first_not_of(' ') == std::string::npos) RunError::raise(run_error::BAD_FILE_NAME);
}

// The host name of the entry that a typed part names in the folder: the exact name when it exists,
// else the first (in byte order) that differs only in letter case, else the part as typed.
std::string match_part(const fs::path& folder, const std::string& part) {
  std::string typed_host_name = host_name_of(part);
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder / typed_host_name, error))) return typed_host_name;
  std::optional<std::string> found;
  const std::string wanted = ascii_upper(part);
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string host_name = it->path().filename().string();
    if (ascii_upper(program_name_of(host_name)) != wanted) continue;
    if (!found || host_name < *found) found = host_name;
  }
  return found.value_or(typed_host_name);
}

// The host folder that the folder parts lead to, from the root or from the current folder.
fs::path resolve_folder(bool from_root, const std::vector<std::string>& parts) {
  if (names_stay_in_folder() && (from_root || !parts.empty())) RunError::raise(run_error::BAD_FILE_NAME);
  fs::path folder = from_root ? fs::path("/") : fs::path(current_directory());
  for (const std::string& part : parts) {
    check_folder_part(part);
    if (part == ".") continue;
    if (part == "..") {
      folder /= "..";
      continue;
    }
    folder /= match_part(folder, part);
  }
  return folder;
}

// The part before the last "." and the part after it; a name without a "." has an empty extension.
std::pair<std::string, std::string> split_extension(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// One part of a wildcard match: "*" takes the rest, "?" one character or none at the end.
bool matches_wildcards(std::string_view pattern, std::string_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  while (p < pattern.size()) {
    const char wanted = pattern[p];
    if (wanted == '*') return true;
    if (wanted == '?') {
      if (t < text.size()) ++t;
      ++p;
      continue;
    }
    if (t >= text.size() || ascii_upper(wanted) != ascii_upper(text[t])) return false;
    ++p;
    ++t;
  }
  return t == text.size();
}

bool is_short_name(const std::string& name) {
  if (std::count(name.begin(), name.end(), '.') > 1) return false;
  const auto [base, extension] = split_extension(name);
  return !base.empty() && base.size() <= 8 && extension.size() <= 3;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string listing_field(const DirectoryEntry& entry) {
  const std::string folder_mark = entry.is_folder ? "<DIR>" : "";
  // The DOS file system knows names in upper case only, and lists them so.
  const std::string shown = is_dos() ? ascii_upper(entry.name) : entry.name;
  if (is_short_name(shown)) {
    const auto [base, extension] = split_extension(shown);
    const bool has_dot = shown.find('.') != std::string::npos;
    const std::string name = padded(base, 8) + (has_dot ? "." + padded(extension, 3) : std::string(4, ' '));
    return padded(name + folder_mark, LISTING_FIELD_WIDTH);
  }
  std::string field = shown + (entry.is_folder ? " " + folder_mark : "");
  const std::size_t fields = field.size() / LISTING_FIELD_WIDTH + 1;  // at least one blank after
  return padded(field, fields * LISTING_FIELD_WIDTH);
}

std::string without_trailing_blanks(std::string text) {
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// The device that a part names, looked at in place: a name without a heap copy for every file opened.
Device device_of_view(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  name = name.substr(0, static_cast<std::size_t>(std::find(name.begin(), name.end(), '.') - name.begin()));
  const auto is = [name](std::string_view device) {
    return name.size() == device.size() &&
           std::equal(name.begin(), name.end(), device.begin(),
                      [](char typed, char wanted) { return ascii_upper(typed) == wanted; });
  };
  if (is("NUL")) return Device::null;
  if (is("LPT1") || is("PRN")) return Device::printer1;
  if (is("LPT2")) return Device::printer2;
  if (is("LPT3")) return Device::printer3;
  if (is("CON")) return Device::console;
  return Device::none;
}

// A name whose last part is a device reaches that device from any folder, so it is found without
// taking the name apart: the drive is checked as split_name checks it, and a name that ends in a
// separator (or holds nothing else) is left to the full route, which refuses it.
Device device_named(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':' && is_ascii_letter(name[0])) {
    if (ascii_upper(name[0]) != 'C') RunError::raise(run_error::DEVICE_UNAVAILABLE);
    name.remove_prefix(2);
  }
  if (name.empty() || is_separator(name.back())) return Device::none;
  // The last part, found by hand: a search for either separator looks up the pair at every character.
  std::size_t last_part = name.size();
  while (last_part > 0 && !is_separator(name[last_part - 1])) --last_part;
  return device_of_view(name.substr(last_part));
}

}  // namespace

Device device_of_part(const std::string& part) {
  return device_of_view(part);
}

int printer_number(Device device) {
  switch (device) {
    case Device::printer1:
      return 1;
    case Device::printer2:
      return 2;
    case Device::printer3:
      return 3;
    default:
      return 0;
  }
}

ResolvedName resolve_name(const std::string& name) {
  if (const Device device = device_named(name); device != Device::none) return {device, {}};
  const NameParts split = split_name(name);
  if (split.parts.empty() || split.ends_in_separator) RunError::raise(run_error::BAD_FILE_NAME);
  const std::string& last = split.parts.back();
  if (const Device device = device_of_part(last); device != Device::none) return {device, {}};
  check_file_part(last);
  const std::vector<std::string> folder_parts(split.parts.begin(), split.parts.end() - 1);
  const fs::path folder = resolve_folder(split.from_root, folder_parts);
  return {Device::none, folder / match_part(folder, last)};
}

ResolvedPattern resolve_pattern(const std::string& pattern) {
  NameParts split = split_name(pattern);
  std::string name_pattern = "*.*";
  if (!split.ends_in_separator && !split.parts.empty()) {
    name_pattern = split.parts.back();
    split.parts.pop_back();
    for (const char character : name_pattern) {
      if (is_forbidden_in_name(character)) RunError::raise(run_error::BAD_FILE_NAME);
    }
  }
  return {resolve_folder(split.from_root, split.parts), name_pattern};
}

bool has_wildcards(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

bool matches_pattern(const std::string& pattern, const std::string& name) {
  const auto [pattern_base, pattern_extension] = split_extension(pattern);
  const auto [base, extension] = split_extension(name);
  return matches_wildcards(pattern_base, base) && matches_wildcards(pattern_extension, extension);
}

std::vector<DirectoryEntry> matching_entries(const ResolvedPattern& pattern) {
  std::error_code error;
  fs::directory_iterator it(pattern.folder, error);
  if (error) {
    const bool missing = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    RunError::raise(missing ? run_error::PATH_NOT_FOUND : run_error::PATH_FILE_ACCESS_ERROR);
  }
  std::vector<DirectoryEntry> entries;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
    const std::string host_name = it->path().filename().string();
    if (host_name.empty() || host_name.front() == '.') continue;
    const std::string name = program_name_of(host_name);
    if (!matches_pattern(pattern.name_pattern, name)) continue;
    std::error_code kind_error;
    entries.push_back({name, it->is_directory(kind_error), it->path()});
  }
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const std::string upper_a = ascii_upper(a.name);
    const std::string upper_b = ascii_upper(b.name);
    return upper_a != upper_b ? upper_a < upper_b : a.path < b.path;
  });
  return entries;
}

std::string dos_folder_text(const fs::path& folder) {
  std::string text = "C:";
  bool any_part = false;
  for (const fs::path& part : folder.lexically_normal()) {
    const std::string host_part = part.string();
    if (host_part.empty() || host_part == "/") continue;
    text += "\\" + program_name_of(host_part);
    any_part = true;
  }
  return any_part ? text : text + "\\";
}

std::vector<std::string> listing_rows(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> rows;
  std::string row;
  for (const DirectoryEntry& entry : entries) {
    const std::string field = listing_field(entry);
    if (!row.empty() && row.size() + field.size() > LISTING_ROW_WIDTH) {
      rows.push_back(without_trailing_blanks(row));
      row.clear();
    }
    row += field;
  }
  if (!row.empty()) rows.push_back(without_trailing_blanks(row));
  return rows;
}

std::int64_t free_bytes(const fs::path& folder) {
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) != 0) return 0;
  const auto block_size = static_cast<std::uint64_t>(disk.f_frsize);
  const auto blocks = static_cast<std::uint64_t>(disk.f_bavail);
  const auto most = static_cast<std::uint64_t>(MOST_FREE_BYTES);
  if (block_size != 0 && blocks > most / block_size) return MOST_FREE_BYTES;
  return static_cast<std::int64_t>(blocks * block_size);
}

std::string free_bytes_line(std::int64_t bytes) {
  return " " + std::to_string(bytes) + " Bytes free";
}

std::string host_name_of(const std::string& program_name) {
  std::string host;
  for (const char character : program_name) {
    const auto byte = static_cast<unsigned char>(character);
    host += byte < 0x80 ? std::string(1, character) : utf8_encode(cp437_to_unicode(byte));
  }
  return host;
}

std::string program_name_of(const std::string& host_name) {
  std::string name;
  for (std::size_t at = 0; at < host_name.size();) {
    const auto decoded = utf8_decode(host_name, at);
    if (!decoded) {
      name += '?';
      ++at;
      continue;
    }
    const auto [code, length] = *decoded;
    at += length;
    if (code < 0x80) {
      name += static_cast<char>(code);
    } else {
      const auto byte = unicode_to_cp437(code);
      name += byte && *byte >= 0x80 ? static_cast<char>(*byte) : '?';
    }
  }
  return name;
}

int open_error_number(int error, bool for_input, const fs::path& path) {
  switch (error) {
    case ENOENT: {
      std::error_code ignored;
      return for_input && fs::is_directory(path.parent_path(), ignored) ? run_error::FILE_NOT_FOUND
                                                                        : run_error::PATH_NOT_FOUND;
    }
    case ENOTDIR:
    case ELOOP:
      return run_error::PATH_NOT_FOUND;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
      return run_error::BAD_FILE_NAME;
    case ENOSPC:
    case EDQUOT:
      return run_error::DISK_FULL;
    case EMFILE:
    case ENFILE:
      return run_error::TOO_MANY_FILES;
    case EIO:
      return run_error::DEVICE_IO_ERROR;
    default:
      return run_error::PATH_FILE_ACCESS_ERROR;  // denied, read-only, a folder, busy
  }
}

int transfer_error_number(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return run_error::DISK_FULL;
    default:
      return run_error::DEVICE_IO_ERROR;
  }
}

std::string OutputColumn::feed(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte == '\r') {
      column = 0;
    } else if (byte >= 32 && byte != 127) {
      if (width > 0 && column >= width) {
        bytes += "\r\n";
        column = 0;
      }
      ++column;
    }
    bytes += character;
  }
  return bytes;
}

std::string OutputColumn::end_line() {
  column = 0;
  return "\r\n";
}

}  // namespace console::detail
