// The settings file: small "CELORA45.INI" fixtures with the odd lines that the file may hold (comment
// trailers, a device line without its type line, rounding of the type, blank lines, the end-of-file
// byte), read as start-up reads them; and start-up without the file.
#include "celora/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "celora/state.h"
#include "celora/test_support.h"
#include "console/console.h"

namespace celora {
namespace {

using testing::ConsoleTest;

const std::array<std::string, 4> NoCodes = {"", "", "", ""};
const std::array<std::string, 4> EscpCodes = {"\033E", "\033F", "\017", "\022"};
const std::array<std::string, 4> PclCodes = {"\033(s7B", "\033(s0B", "\033&k2S", "\033&k0S"};

struct SettingsCase {
  const char* name;
  std::string file;
  std::string device;
  int type;
  std::array<std::string, 4> codes;
};

// Names the case in test names and failure messages.
void PrintTo(const SettingsCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

const SettingsCase SettingsCases[] = {
    {"last_pair_wins", "LPT1:\r\n1\r\nPRN\r\n2\r\n", "PRN", 2, PclCodes},
    {"first_line_a_comment", ";printer\r\nLPT1:\r\n1\r\n", "", 0, NoCodes},
    {"comment_where_the_type_is_due", "LPT1:\r\n;1\r\n", "LPT1:", 0, NoCodes},
    {"line_after_a_comment_type_is_a_device", "LPT1:\r\n;1\r\nPRN\r\n", "PRN", 0, NoCodes},
    {"comment_trailer", "PRN\r\n1\r\n;the printer\r\nLPT2:\r\n2\r\n", "PRN", 1, EscpCodes},
    {"device_line_without_its_type", "PRN\r\n1\r\nLPT2:\r\n", "LPT2:", 1, EscpCodes},
    {"half_rounds_to_even_up", "PRN\r\n1.5\r\n", "PRN", 2, PclCodes},
    {"half_rounds_to_even_down", "PRN\r\n2.5\r\n", "PRN", 2, PclCodes},
    {"type_without_codes", "PRN\r\n3\r\n", "PRN", 3, NoCodes},
    {"type_line_without_a_number", "PRN\r\nESC/P\r\n", "PRN", 0, NoCodes},
    {"blank_device_line", "\r\n1\r\n", "", 1, EscpCodes},
    {"file_name_as_device", "C:\\OUT\\PRINT.TXT\r\n 2 \r\n", "C:\\OUT\\PRINT.TXT", 2, PclCodes},
    {"end_of_file_byte", "PRN\r\n1\r\n\032LPT2:\r\n2\r\n", "PRN", 1, EscpCodes},
    {"empty_file", "", "", 0, NoCodes},
    {"no_line_end_at_the_end", "PRN\r\n2", "PRN", 2, PclCodes},
};

class Settings : public ConsoleTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(Settings, GiveDeviceTypeAndCodes) {
  const SettingsCase& settings = GetParam();
  folder_.write_file("CELORA45.INI", settings.file);
  run([] {
    read_settings();
    choose_printer_codes();
  });
  EXPECT_EQ(printer_device, settings.device);
  EXPECT_EQ(printer_type, settings.type);
  EXPECT_EQ(printer_codes, settings.codes);
}

INSTANTIATE_TEST_SUITE_P(Files, Settings, ::testing::ValuesIn(SettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsLines : public ConsoleTest {};

// The windows build ends a line at LF as well; the DOS build only at CR, so the LFs stay in the line.
TEST_F(SettingsLines, EndAtTheLineEndsOfTheBuild) {
  folder_.write_file("CELORA45.INI", "PRN\n2\n");
  run(read_settings);
  if (build::IS_DOS) {
    EXPECT_EQ(printer_device, "PRN\n2\n");
    EXPECT_EQ(printer_type, 0);
  } else {
    EXPECT_EQ(printer_device, "PRN");
    EXPECT_EQ(printer_type, 2);
  }
}

// A type beyond the 16-bit range: the windows build keeps the low 16 bits, the DOS build's conversion
// fails and the type keeps the value it had.
TEST_F(SettingsLines, TypeBeyondSixteenBits) {
  folder_.write_file("CELORA45.INI", "PRN\r\n1\r\nLPT2:\r\n65538\r\n");
  run(read_settings);
  EXPECT_EQ(printer_device, "LPT2:");
  EXPECT_EQ(printer_type, build::IS_DOS ? 1 : 2);
}

// Start-up without the settings file: "FILE NOT FOUND" on row 3 before the first redraw, a key, then
// the grid with ".CLD" as the file name and the printer settings left empty.
TEST_F(SettingsLines, MissingFileShowsFileNotFoundAtStartUp) {
  console::HeadlessOptions options;
  options.script = "{dump}x";
  const console::HeadlessResult result = run_program(options);
  ASSERT_EQ(result.dumps.size(), 2u);
  const testing::Dump at_the_wait = testing::parse_dump(result.dumps.front());
  EXPECT_EQ(testing::screen_text(at_the_wait, 3, 1, 15), "FILE NOT FOUND ");
  EXPECT_EQ(testing::screen_text(result, 1, 60, 63), ".CLD");
  EXPECT_EQ(testing::screen_text(result, 23, 1, 21), "C00:R00 (blank) [ 0 ]");
  EXPECT_EQ(current_file_name, ".CLD");
  EXPECT_EQ(printer_device, "");
  EXPECT_EQ(printer_type, 0);
  EXPECT_EQ(printer_codes, NoCodes);
}

}  // namespace
}  // namespace celora
