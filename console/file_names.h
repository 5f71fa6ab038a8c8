// File names as the programs type them and what they reach on the host: the resolution of a typed name
// to a host path or a device, wildcard patterns and the entries they match, the printer sinks behind
// LPT1 to LPT3, and the output column that devices wrap at their line width. Not for programs.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/run_error.h"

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

// The line widths of the printer devices for files opened on them later (0: no width).
int device_width(int printer);
void set_device_width_of(int printer, int columns);

// How long, in real seconds, a printer may take no byte, or its command may take to end once its job is
// closed, before the print fails as a device timeout (24) and the command is ended (30; tests shorten
// it).
double printer_wait();
void set_printer_wait(double seconds);

// Where the bytes sent to LPTn go, from the environment variable CONSOLE_LPTn: a path (appended), or
// "|command" (the bytes piped to the command, run by /bin/sh -c with its output discarded). Unset:
// appended to "LPTn.PRN" in the current folder. Failures raise 25 (device fault).
class PrinterSink {
 public:
  explicit PrinterSink(int printer);
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // Raises 24 when the sink takes no byte for the printer's wait (the command is ended), 25 when it
  // cannot take them.
  void write(std::string_view bytes);
  // Ends the job: closes the file or the pipe and waits for the command, at most the printer's wait
  // (then it is ended) and not at all once the run is stopping; raises 25 when the command did not
  // succeed, 24 when it had to be ended.
  void close();
  // As close, without raising.
  void close_quietly();

 private:
  // As close, with the failure given back; `at_once`: the command is ended without a wait.
  std::optional<RunError> end(bool at_once);

  int fd_ = -1;
  pid_t child_ = -1;
};

// Whether a file number holds the host file open.
bool is_file_open(const std::filesystem::path& path);

// Ends the printer's job (close_all and the end of a run) and, with reset, sets its width back.
void end_printer_job(bool quietly, bool reset);

}  // namespace console::detail
