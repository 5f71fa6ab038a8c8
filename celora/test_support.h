// Helpers for Celora's tests: a folder of its own for each test (the scratch file and the settings file
// live in the current folder), a run of test code on the headless console in the build's flavour, and
// the grid, screen and dump read back as a user would see them.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "celora/cell_language.h"
#include "celora/display_formats.h"
#include "celora/state.h"
#include "console/code_page.h"
#include "console/console.h"
#include "console/run.h"

namespace celora::testing {

// A new empty folder for the lifetime of the object, in which a run reads and writes its files.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "celora_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string read_file(const std::string& name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  bool has_file(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// Runs the body as the program on the headless console, in the build's flavour.
inline console::HeadlessResult run_in_console(const std::function<void()>& body,
                                              const console::HeadlessOptions& options = {}) {
  return console::run_headless(body, build::FLAVOUR, options);
}

// Test code run as the program in a folder of its own; the grid starts empty and the fraction
// tolerances are filled as start-up fills them.
class ConsoleTest : public ::testing::Test {
 protected:
  console::HeadlessResult run(const std::function<void()>& body, console::HeadlessOptions options = {}) {
    if (options.directory.empty()) options.directory = folder_.path().string();
    return run_in_console(
        [&] {
          reset_program_state();
          fill_fraction_tolerance();
          body();
        },
        options);
  }
  // The whole program from start-up, in the test's folder.
  console::HeadlessResult run_program(console::HeadlessOptions options = {}) {
    if (options.directory.empty()) options.directory = folder_.path().string();
    return run_in_console([] { start_up(); }, options);
  }

  TemporaryFolder folder_;
};

// Everything a cell's evaluation leaves, and the field it is drawn in.
struct EvaluatedCell {
  std::string text;
  bool is_number = false;
  std::optional<FormatCode> format;
  std::string picture;
  CellValue value = 0;
  std::string field;
};

// Puts the raw text into the cell, evaluates it as a redraw does and returns what it leaves.
inline EvaluatedCell evaluate_entry(const std::string& raw_text, int column = 0, int row = 0) {
  cell_text[column][row] = raw_text;
  evaluate_cell(column, row);
  return {display_text,    display_is_number,       display_format,
          display_picture, cell_value[column][row], cell_field()};
}

inline void set_cell(int column, int row, const std::string& text, CellValue value) {
  cell_text[column][row] = text;
  cell_value[column][row] = value;
}

// The text "n" of the line "beeps n" of a dump.
inline int beeps_in_dump(const std::string& dump) {
  std::istringstream lines(dump);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("beeps ", 0) == 0) return std::atoi(line.c_str() + 6);
  }
  return -1;
}

// A dump's text row (Unicode as UTF-8) back in code page 437: 80 bytes, one per screen column.
inline std::string screen_row(const console::HeadlessResult& result, int row) {
  const std::string& text = result.text_rows.at(static_cast<std::size_t>(row - 1));
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1   ? lead
                    : length == 2 ? (lead & 0x1F)
                    : length == 3 ? (lead & 0x0F)
                                  : (lead & 0x07);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    const std::optional<std::uint8_t> byte = console::unicode_to_cp437(code);
    bytes += static_cast<char>(byte ? *byte : '?');
  }
  return bytes;
}

// The characters from column `first` to column `last` (1-based) of a screen row, in code page 437.
inline std::string screen_text(const console::HeadlessResult& result, int row, int first, int last) {
  return screen_row(result, row)
      .substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

inline console::TextAttribute screen_attribute(const console::HeadlessResult& result, int row, int column) {
  return result.attribute_rows.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

// The screen of one dump of a run (a dump taken at a wait, not only the last one), as a result that
// screen_row, screen_text and screen_attribute read.
inline console::HeadlessResult screen_of_dump(const std::string& dump) {
  console::HeadlessResult screen;
  std::istringstream lines(dump);
  std::string line;
  while (std::getline(lines, line) && line != "text") {
  }
  while (screen.text_rows.size() < 25 && std::getline(lines, line)) screen.text_rows.push_back(line);
  while (std::getline(lines, line) && line != "attr") {
  }
  while (screen.attribute_rows.size() < 25 && std::getline(lines, line)) {
    std::vector<console::TextAttribute> attributes;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
      attributes.push_back(static_cast<console::TextAttribute>(std::stoi(line.substr(i, 2), nullptr, 16)));
    }
    screen.attribute_rows.push_back(attributes);
  }
  return screen;
}

// Files may grow to this many bytes while the object lives; a write beyond fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previous_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previous_handler_)(int);
};

}  // namespace celora::testing
