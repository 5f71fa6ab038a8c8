// Tests of the standard texts of failure numbers, which a DOS program shows when its error handler
// itself fails.
#include <gtest/gtest.h>

#include "console/types.h"

namespace console {
namespace {

TEST(RunErrorText, StandardTextsOfTheNumbers) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {5, "Illegal function call"},   {6, "Overflow"},           {9, "Subscript out of range"},
      {11, "Division by zero"},       {13, "Type mismatch"},     {24, "Device timeout"},
      {25, "Device fault"},           {27, "Out of paper"},      {50, "FIELD overflow"},
      {53, "File not found"},         {54, "Bad file mode"},     {55, "File already open"},
      {62, "Input past end of file"}, {64, "Bad file name"},     {76, "Path not found"},
      {0, "Unprintable error"},       {99, "Unprintable error"},
  };
  for (const auto& c : cases) EXPECT_EQ(run_error_text(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace console
