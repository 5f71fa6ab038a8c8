// The command interpreter: an empty line hands the screen to the user's own shell; any other line is
// run by a small interpreter of its own that knows the commands the programs issue ("DIR /B pattern",
// with "> file" or ">> file"). No program text ever reaches a host shell.
#include "console/command_shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "console/ascii.h"
#include "console/internal/file_names.h"
#include "console/internal/open_files.h"
#include "console/internal/printer_sink.h"
#include "console/internal/run_state.h"
#include "console/system.h"
#include "console/text_console.h"

namespace console {

namespace {

constexpr const char* BAD_COMMAND_MESSAGE = "Bad command or file name";
constexpr const char* FILE_CREATION_MESSAGE = "File creation error";

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The words of a command: split at blanks, and before every "/" so that "DIR/B" is "DIR" and "/B".
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char character : text) {
    if (character == ' ' || character == '/') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (character == '/') word.push_back('/');
    } else {
      word += character;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

void print_on_screen(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    TextConsole::print(line);
    TextConsole::new_line();
  }
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Sends the lines where a redirection names: a file created or emptied (or appended to), or a device.
void write_redirected(const std::string& name, const std::vector<std::string>& lines, bool append) {
  const detail::ResolvedName target = detail::resolve_name(name);
  switch (target.device) {
    case detail::Device::null:
      return;
    case detail::Device::console:
      print_on_screen(lines);
      return;
    case detail::Device::printer1:
    case detail::Device::printer2:
    case detail::Device::printer3: {
      detail::PrinterSink sink(detail::printer_number(target.device));
      sink.write(joined_lines(lines));
      sink.close();
      return;
    }
    case detail::Device::none:
      break;
  }
  if (detail::is_file_open(target.path)) RunError::raise(run_error::FILE_ALREADY_OPEN);
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = ::open(target.path.c_str(), flags, 0666);
  if (fd < 0) RunError::raise(detail::open_error_number(errno, false, target.path));
  const std::string bytes = joined_lines(lines);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      const int error = errno;
      ::close(fd);
      RunError::raise(detail::transfer_error_number(error));
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0 && errno != EINTR) RunError::raise(detail::transfer_error_number(errno));
}

// DIR /B: the names that match the pattern (a folder stands for all its names), sorted, one a line.
// A pattern that matches nothing or names no folder gives no lines. The DOS file system knows names in
// upper case only, so there every name is listed upper-cased; the windows flavour keeps the host's case.
std::vector<std::string> bare_directory(const std::string& pattern) {
  std::vector<std::string> names;
  try {
    std::string search = pattern.empty() ? "*.*" : pattern;
    if (!detail::has_wildcards(search)) {
      const detail::ResolvedName named = detail::resolve_name(search);
      std::error_code ignored;
      if (named.device == detail::Device::none && std::filesystem::is_directory(named.path, ignored)) {
        search += "\\*.*";
      }
    }
    for (const detail::DirectoryEntry& entry : detail::matching_entries(detail::resolve_pattern(search))) {
      names.push_back(is_dos() ? ascii_upper(entry.name) : entry.name);
    }
  } catch (const RunError&) {
    names.clear();
  }
  return names;
}

// The lines a command writes, or nothing when the interpreter does not know the command.
std::optional<std::vector<std::string>> run_command(const std::vector<std::string>& words) {
  if (words.empty()) return std::vector<std::string>{};
  const std::string command = ascii_upper(words.front());
  if (command == "EXIT") return std::vector<std::string>{};
  if (command != "DIR") return std::nullopt;
  bool bare = false;
  std::optional<std::string> pattern;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (ascii_upper(words[i]) == "/B") {
      bare = true;
    } else if (words[i].front() == '/' || pattern) {
      return std::nullopt;
    } else {
      pattern = words[i];
    }
  }
  if (!bare) return std::nullopt;
  return bare_directory(pattern.value_or(""));
}

void run_builtin(const std::string& command_line) {
  std::string command_text = command_line;
  std::optional<std::string> redirection;
  bool append = false;
  if (const auto arrow = command_line.find('>'); arrow != std::string::npos) {
    command_text = command_line.substr(0, arrow);
    append = command_line.compare(arrow, 2, ">>") == 0;
    const std::string target = trimmed(command_line.substr(arrow + (append ? 2 : 1)));
    if (target.empty() || target.find_first_of(" <>|") != std::string::npos) {
      print_on_screen({BAD_COMMAND_MESSAGE});
      return;
    }
    redirection = target;
  }
  if (command_text.find_first_of("<|") != std::string::npos) {
    print_on_screen({BAD_COMMAND_MESSAGE});
    return;
  }
  const auto lines = run_command(words_of(trimmed(command_text)));
  if (!lines) {
    print_on_screen({BAD_COMMAND_MESSAGE});
    return;
  }
  if (!redirection) {
    print_on_screen(*lines);
    return;
  }
  try {
    write_redirected(*redirection, *lines, append);
  } catch (const RunError&) {
    print_on_screen({FILE_CREATION_MESSAGE});
  }
}

}  // namespace

void CommandShell::run(const std::string& command_line) {
  if (command_line.empty()) {
    detail::backend().run_shell();
    return;
  }
  run_builtin(command_line);
}

}  // namespace console
