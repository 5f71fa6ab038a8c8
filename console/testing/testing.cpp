// The test kit: the temporary folder, the dump reader, code page 437 rows and the run that checks its
// end.
#include "console/testing/testing.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "console/internal/code_page.h"
#include "console/internal/printer_sink.h"

namespace console::testing {

namespace {

namespace fs = std::filesystem;

// The value after "name " at the start of the line, when the line starts so.
std::optional<std::string> value_of(const std::string& line, std::string_view name) {
  // The length test comes first, so that the look at the character after the name stays inside the
  // line. "cursor 4 5 shown" gives "4 5 shown" for the name "cursor"; a line with the bare name
  // gives nothing.
  if (line.size() <= name.size() || line.compare(0, name.size(), name) != 0 || line[name.size()] != ' ')
    return std::nullopt;
  return line.substr(name.size() + 1);
}

std::vector<TextAttribute> attribute_row(const std::string& line) {
  std::vector<TextAttribute> attributes;
  // Two hexadecimal digits make one column: "1E07" gives 0x1E and 0x07. A single digit left at the
  // end is ignored.
  for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
    attributes.push_back(static_cast<TextAttribute>(std::stoi(line.substr(i, 2), nullptr, 16)));
  }
  return attributes;
}

std::string screen_for_failure(const HeadlessResult& result) {
  std::string screen;
  for (const std::string& row : result.text_rows) screen += "  |" + row + "|\n";
  return screen;
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "console_test_XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path only
  // after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // A test may have taken the rights away to see a failure; they come back so that all goes.
  fs::permissions(path_, fs::perms::owner_all, ignored);
  // A folder gets its rights back before the iterator steps on, because that step opens it to go
  // down into it; the other order would fail on an unreadable folder.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (it->is_directory(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

void TemporaryFolder::write_file(const fs::path& name, const std::string& bytes) const {
  // An absolute name would replace path_ in this join, so the name has to be relative.
  const fs::path path = path_ / name;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string TemporaryFolder::read_file(const fs::path& name) const {
  // A missing file reads the same as an empty one; has_file tells them apart.
  std::ifstream file(path_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool TemporaryFolder::has_file(const fs::path& name) const {
  std::error_code ignored;
  return fs::exists(path_ / name, ignored);
}

// The old wait is read before the new one is set, so nested objects restore properly when they go
// in reverse order.
PrinterWait::PrinterWait(double seconds) : saved_(detail::printer_wait()) {
  detail::set_printer_wait(seconds);
}

PrinterWait::~PrinterWait() {
  detail::set_printer_wait(saved_);
}

Dump parse_dump(const std::string& dump) {
  Dump parsed;
  std::istringstream lines(dump);
  std::string line;
  // Lines up to "text" may come in any order, and those with an unknown name, such as the opening
  // "screen", are skipped.
  while (std::getline(lines, line) && line != "text") {
    if (auto end = value_of(line, "end")) {
      parsed.end = *end;
    } else if (auto clock = value_of(line, "clock")) {
      parsed.clock = *clock;
    } else if (auto cursor = value_of(line, "cursor")) {
      std::istringstream words(*cursor);
      std::string shown;
      words >> parsed.cursor_row >> parsed.cursor_column >> shown;
      parsed.cursor_shown = shown == "shown";
    } else if (auto beeps = value_of(line, "beeps")) {
      parsed.beeps = std::stoi(*beeps);
    } else if (auto shape = value_of(line, "shape")) {
      std::istringstream words(*shape);
      words >> parsed.cursor_start_line >> parsed.cursor_end_line;
    }
  }
  while (parsed.text_rows.size() < SCREEN_ROWS && std::getline(lines, line) && line != "attr") {
    parsed.text_rows.push_back(line);
  }
  // Passes over any lines between the last text row and "attr". If the loop above already stopped
  // at "attr", nothing is read here, as that would lose the first attribute row.
  while (line != "attr" && std::getline(lines, line)) {
  }
  while (parsed.attribute_rows.size() < SCREEN_ROWS && std::getline(lines, line)) {
    parsed.attribute_rows.push_back(attribute_row(line));
  }
  return parsed;
}

std::vector<Dump> parse_dumps(const std::string& dumps) {
  std::vector<Dump> parsed;
  // A dump starts at a line that reads "screen", either at the very beginning or after a line
  // break. Text without such a line gives an empty list.
  std::size_t start = dumps.rfind("screen\n", 0) == 0 ? 0 : dumps.find("\nscreen\n");
  while (start != std::string::npos) {
    // A later dump is found by the line break before it, which belongs to neither dump: in
    // "screen\nA\nscreen\nB" the second match is at 8 and its dump starts at 9.
    if (dumps[start] == '\n') ++start;
    const std::size_t next = dumps.find("\nscreen\n", start);
    parsed.push_back(
        parse_dump(dumps.substr(start, next == std::string::npos ? std::string::npos : next - start)));
    start = next;
  }
  return parsed;
}

std::string cp437_text(std::string_view unicode_text) {
  std::string bytes;
  std::size_t at = 0;
  while (at < unicode_text.size()) {
    const auto decoded = utf8_decode(unicode_text, at);
    if (!decoded) {
      bytes += '?';
      // Moving on by one byte lets the loop get past a bad sequence and pick up at the next
      // readable character.
      ++at;
      continue;
    }
    at += decoded->length;
    const std::optional<std::uint8_t> byte = unicode_to_cp437(decoded->code);
    bytes += static_cast<char>(byte ? *byte : '?');
  }
  return bytes;
}

HeadlessResult run_expecting_end(const ProgramEntry& entry, Flavour flavour, const HeadlessOptions& options,
                                 std::string_view end) {
  bool returned = false;
  HeadlessResult result = run_headless(
      [&] {
        entry();
        // Reached only when the entry returns; a run that ends inside the entry leaves the flag
        // false.
        returned = true;
      },
      flavour, options);
  const bool as_expected =
      end == RETURNED ? returned && result.end == "program 0" : !returned && result.end == end;
  if (!as_expected) {
    ADD_FAILURE() << "the run was to end \"" << end << "\" but ended \""
                  << (returned ? std::string(RETURNED) : result.end) << "\""
                  << (result.message.empty() ? "" : " (" + result.message + ")") << "; its last screen:\n"
                  << screen_for_failure(result);
  }
  return result;
}

}  // namespace console::testing
