// File names as the programs type them and what they reach on the host: the resolution of a typed name
// to a host path or a device, wildcard patterns and the entries they match, the listing of a folder,
// the RunError numbers of host failures, and the output column that devices wrap at their line width
// (file_names.cpp). Not for programs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace console::detail {

// What a typed name reaches: a file of the host, or one of the devices that every folder holds.
enum class Device { none, null, printer1, printer2, printer3, console };

struct ResolvedName {
  Device device = Device::none;
  std::filesystem::path path;  // the host path when device is none
};

// Resolves a typed name: "\" and "/" separate its parts, "C:" stands for the host's root, a name
// without a leading separator is taken from detail::current_directory(). Each part names the entry
// of exactly that name, else one that differs only in letter case, else (for a new file) the part as
// typed. NUL, LPT1 to LPT3, PRN and CON are devices in any folder, with or without a colon or an
// extension. Raises 64 for a name that cannot name a file (empty, a wildcard, a control character,
// no name before the extension) and 68 for a drive other than C:.
ResolvedName resolve_name(const std::string& name);

// The device that a single part of a name stands for (Device::none when it is an ordinary name).
Device device_of_part(const std::string& part);

// 1 to 3 for the printer devices, 0 for every other.
int printer_number(Device device);

// A wildcard pattern split into the host folder it searches and the pattern of the names in it.
struct ResolvedPattern {
  std::filesystem::path folder;
  std::string name_pattern;  // in the programs' characters; "*.*" when the pattern ends in a separator
};

// Resolves the folder part of a pattern as resolve_name resolves names; raises 68 for another drive
// and 64 for a folder part with characters that no name may hold.
ResolvedPattern resolve_pattern(const std::string& pattern);

bool has_wildcards(const std::string& text);

// Whether a name matches a pattern the way directory searches match: the part before the last "."
// and the extension after it are matched separately, "*" takes the rest of any length, "?" one
// character or none at the end of its part, letters in either case; a pattern without a "." matches
// only names without an extension, "*.*" every name.
bool matches_pattern(const std::string& pattern, const std::string& name);

// One entry of a folder, its name in the programs' characters.
struct DirectoryEntry {
  std::string name;
  bool is_folder = false;
  std::filesystem::path path;
};

// The entries of the folder that match the pattern, files and folders, sorted by name without regard
// to letter case; names that begin with "." are not shown. Raises 76 when the folder does not exist.
std::vector<DirectoryEntry> matching_entries(const ResolvedPattern& pattern);

// The folder as the programs show it: "C:" and the parts joined by "\" ("C:\" for the root).
std::string dos_folder_text(const std::filesystem::path& folder);

// The rows of a listing: each entry in a field of 18 characters (an 8.3 name as "NAME    .EXT",
// a longer one as it stands and over as many fields as it needs, a folder marked "<DIR>"), as many
// fields to a row as fit 80 columns, trailing blanks removed.
std::vector<std::string> listing_rows(const std::vector<DirectoryEntry>& entries);

// The free bytes of the disk that holds the folder, at most 2,147,483,647; 0 when unknown.
std::int64_t free_bytes(const std::filesystem::path& folder);

// The last line of a listing: " 123456 Bytes free".
std::string free_bytes_line(std::int64_t bytes);

// Names between the programs (code page 437 bytes) and the host (UTF-8); a host character without a
// code page 437 form becomes "?".
std::string host_name_of(const std::string& program_name);
std::string program_name_of(const std::string& host_name);

// The RunError number for a failed opening of a host file (errno), for input or for output.
int open_error_number(int error, bool for_input, const std::filesystem::path& path);
// The RunError number for a failed read or write (errno).
int transfer_error_number(int error);

// The output column of a file or device and the line width of a device (0: no width). Printable bytes
// advance the column; a CR sets it back to 0; other control bytes leave it. When a printable byte
// would pass the width, a CR LF goes first.
struct OutputColumn {
  int column = 0;  // bytes printed since the line began
  int width = 0;
  // The bytes to send for the text, with the line breaks that the width inserts.
  std::string feed(std::string_view text);
  // The bytes that end the line: CR LF.
  std::string end_line();
};

}  // namespace console::detail
