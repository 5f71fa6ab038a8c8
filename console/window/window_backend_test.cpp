// The window backend's parts that need no display: fonts found or refused, the clock, waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "console/testing/testing.h"
#include "console/window/glyph_atlas.h"
#include "console/window/window.h"

namespace console {
namespace {

// A named file has to load as given: a missing file and one that is no font both fail, although
// the options name a family. An empty name leaves the choice to the search.
TEST(WindowBackend, LoadsANamedFontStrictlyAndFindsOneWithoutAName) {
  auto backend = window_backend();
  EXPECT_FALSE(backend->load_font("/no/such/folder/Fonts/cour.ttf", 20, "monospace,bold"));
  const testing::TemporaryFolder folder;
  folder.write_file("cour.ttf", "not a font");
  EXPECT_FALSE(backend->load_font((folder.path() / "cour.ttf").string(), 20, "monospace,bold"));
  // The skip comes after the refusals, so these are checked even on a machine without fonts.
  if (window::find_monospace_font().empty()) GTEST_SKIP() << "no monospaced font on this machine";
  EXPECT_TRUE(backend->load_font("", 20, "monospace,bold"));
  EXPECT_TRUE(backend->load_font(window::find_monospace_font(), 20, ""));
  EXPECT_FALSE(backend->load_font("", 0, "")) << "no font at a height of nothing";
  // Two loads have succeeded by now, so 1 names a loaded font and 7 none.
  backend->use_font(1);
  backend->use_font(7);  // the console core never hands over such a handle; nothing happens
}

TEST(WindowBackend, TellsTheLocalTime) {
  auto backend = window_backend();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Local time as seconds: at two hours east of UTC, tm_gmtoff adds 7200. The tolerance covers the
  // whole-second clock and the time between the readings.
  EXPECT_NEAR(backend->now(), static_cast<double>(now + local.tm_gmtoff), 5.0);
}

TEST(WindowBackend, WaitsAtLeastAsLongAsAsked) {
  auto backend = window_backend();
  const ScreenState screen;
  const auto start = std::chrono::steady_clock::now();
  backend->pass_time(0.05);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  const auto polled = std::chrono::steady_clock::now();
  // This wait is in milliseconds, while pass_time takes seconds.
  EXPECT_TRUE(backend->take_input(30, screen).empty());
  EXPECT_GE(std::chrono::steady_clock::now() - polled, std::chrono::milliseconds(30));
  EXPECT_TRUE(backend->take_input(0, screen).empty());
  // Neither value is a length of time; both calls must return.
  backend->pass_time(-1);
  backend->pass_time(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(backend->closed());
}

}  // namespace
}  // namespace console
