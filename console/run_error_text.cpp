// The standard texts of the failure numbers that platform operations and the programs raise; any other
// number reads "Unprintable error".
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "console/types.h"

namespace console {

namespace {

// Turns a failure number into its text by walking a constant table and copying the match into a
// new string. The declared size 29 must change with the rows: too many rows do not compile, while
// too few leave value-initialised pairs at the end, and number 0 would then match an empty text.
constexpr std::array<std::pair<int, std::string_view>, 29> RunErrorTexts = {{
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {50, "FIELD overflow"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {258, "Invalid handle"},
}};

}  // namespace

// The first row with the number wins, so a second row for the same number would never be reached.
std::string run_error_text(int number) {
  for (const auto& [code, text] : RunErrorTexts) {
    if (code == number) return std::string(text);
  }
  return "Unprintable error";
}

}  // namespace console
