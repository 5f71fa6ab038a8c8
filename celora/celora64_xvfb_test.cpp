// celora64 in a real window: the program runs on a private X server as its user runs it (the kit's Xvfb
// harness), started in a folder of its own, with its font found through the font configuration or taken
// from the font folder; the test types real key events and reads the window's rows glyph by glyph.
// Skipped where the machine has no Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/testing/testing.h"
#include "console/testing/xvfb.h"

namespace {

using namespace console::testing::xvfb;

// The grid spreadsheet in the window: started in a folder of its own, where it looks for its settings file.
class Celora64InTheWindow : public XvfbTest {
 protected:
  static constexpr const char* CELORA_TITLE = "CELORA 45 for Veyl";

  Window start(const std::string& font_folder) {
    program_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{CELORA64_PATH},
                                       std::vector<std::pair<std::string, std::string>>{
                                           {"DISPLAY", server_->display_name()}, {"SYSTEMROOT", font_folder}},
                                       true, folder_.string());
    const Window window = client_->wait_for_window(CELORA_TITLE);
    if (window != 0) {
      client_->focus(window);
      client_->set_auto_repeat(false);
    }
    return window;
  }

  // Waits until the row, in the given font and colours, reads as the test wants; the last text read.
  std::pair<bool, std::string> wait_for_row(Window window, const GlyphAtlas& atlas, int row,
                                            const std::function<bool(const std::string&)>& wanted,
                                            int foreground = 7) {
    std::string shown;
    const auto row_reads = [&](const Screenshot& shot) {
      if (!has_grid_size(shot, atlas)) return false;
      shown = row_text(shot, atlas, row, foreground, 0);
      return wanted(shown);
    };
    const bool seen = client_->wait_for_picture(window, row_reads).first;
    return {seen, shown};
  }
  std::pair<bool, std::string> wait_for_row(Window window, const GlyphAtlas& atlas, int row,
                                            const std::string& text) {
    return wait_for_row(window, atlas, row, [&](const std::string& shown) { return reads_as(shown, text); });
  }
  // The key legend of the grid screen, in yellow on black.
  std::pair<bool, std::string> wait_for_grid(Window window, const GlyphAtlas& atlas) {
    const auto legend = [](const std::string& shown) { return shown.starts_with("F1=HELP"); };
    return wait_for_row(window, atlas, 24, legend, 14);
  }

  console::testing::TemporaryFolder temporary_;
  const std::filesystem::path& folder_ = temporary_.path();
  std::unique_ptr<ChildProcess> program_;
};

TEST_F(Celora64InTheWindow, FindsItsFontWithoutTheFontFolderAndReadsItsSettingsInItsStartingFolder) {
  std::ofstream(folder_ / "CELORA45.INI", std::ios::binary) << "LPT1:\r\n0\r\n";
  const Window window = start("");  // no font folder: the face that the font configuration finds
  ASSERT_NE(window, 0u);
  const GlyphAtlas bold = atlas_for("monospace,bold");
  const auto [grid, legend] = wait_for_grid(window, bold);
  ASSERT_TRUE(grid) << "row 24 reads \"" << legend << "\"";
  std::optional<Screenshot> shot = client_->screenshot(window);
  ASSERT_TRUE(shot);
  EXPECT_NE(row_text(*shot, bold, 3), "FILE NOT FOUND")
      << "the settings file in the starting folder was read";
  client_->close_window(window);
  EXPECT_EQ(program_->wait_for_exit(), 0);
  EXPECT_TRUE(client_->wait_for_no_window(CELORA_TITLE));
  EXPECT_EQ(program_->error_output(), "") << "closing the window is an ordinary end";
}

// The main loop runs the command of the key that is down when it looks (a key pressed and released
// between two of its looks runs nothing, as on the PC): a command key is held until its command shows.
TEST_F(Celora64InTheWindow, TakesAnEntryAndQuitsAtOnce) {
  std::ofstream(folder_ / "CELORA45.INI", std::ios::binary) << "LPT1:\r\n0\r\n";
  const Window window = start("");
  ASSERT_NE(window, 0u);
  const GlyphAtlas bold = atlas_for("monospace,bold");
  constexpr int STATUS_COLOUR = 2;  // the cell line on row 23: green on black
  const auto status_row = [&](const std::function<bool(const std::string&)>& wanted) {
    return wait_for_row(window, bold, 23, wanted, STATUS_COLOUR);
  };
  const auto [grid, legend] = wait_for_grid(window, bold);
  ASSERT_TRUE(grid) << "row 24 reads \"" << legend << "\"";
  ASSERT_TRUE(status_row([](const std::string& shown) { return shown == "C00:R00 (blank) [ 0 ]"; }).first);

  client_->key(XK_F2, true);
  const auto [editing, editor_line] = status_row([](const std::string& shown) {
    return shown.starts_with("C00:R00") && shown.find("(blank)") == std::string::npos;
  });
  client_->key(XK_F2, false);
  ASSERT_TRUE(editing) << "row 23 reads \"" << editor_line << "\"";
  for (const KeySym key : {XK_equal, XK_4, XK_2, XK_Return}) client_->type(key);
  const auto [stored, cell_line] =
      status_row([](const std::string& shown) { return shown == "C00:R00 =42 [ 42 ]"; });
  EXPECT_TRUE(stored) << "row 23 reads \"" << cell_line << "\"";
  // The cursor cell, yellow on cyan, shows the value.
  const auto [shown, shot] = client_->wait_for_picture(window, [&](const Screenshot& s) {
    return row_text(s, bold, 3, 14, 3).find("42.00") != std::string::npos;
  });
  EXPECT_TRUE(shown) << "row 3 reads \"" << (shot ? row_text(*shot, bold, 3, 14, 3) : "") << "\"";

  client_->key(XK_Escape, true);
  const auto [asked, question] =
      status_row([](const std::string& shown) { return reads_as(shown, "QUIT: ARE YOU SURE ? (Y/N)"); });
  client_->key(XK_Escape, false);
  EXPECT_TRUE(asked) << "row 23 reads \"" << question << "\"";
  client_->type(XK_y);
  EXPECT_EQ(program_->wait_for_exit(), 0) << "the quit ends without a key prompt";
  EXPECT_TRUE(client_->wait_for_no_window(CELORA_TITLE));
  EXPECT_EQ(program_->error_output(), "");
}

TEST_F(Celora64InTheWindow, WithoutItsSettingsFileShowsFileNotFoundUntilAKey) {
  const Window window = start("");
  ASSERT_NE(window, 0u);
  const GlyphAtlas bold = atlas_for("monospace,bold");
  const auto [missing_settings, shown] = wait_for_row(window, bold, 3, "FILE NOT FOUND");
  EXPECT_TRUE(missing_settings) << "row 3 reads \"" << shown << "\"";
  client_->type(XK_Return);
  const auto [grid, legend] = wait_for_grid(window, bold);
  EXPECT_TRUE(grid) << "row 24 reads \"" << legend << "\"";
  client_->close_window(window);
  EXPECT_EQ(program_->wait_for_exit(), 0);
}

TEST_F(Celora64InTheWindow, TakesTheFontFileFromTheFontFolderWhenItIsSet) {
  // Another monospaced face than the one the font configuration would give, as the folder's cour.ttf.
  std::string other_face;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts", error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".ttf" && name.find("Mono") != std::string::npos &&
        name.find("Bold") == std::string::npos && name.find("Oblique") == std::string::npos &&
        name.find("Italic") == std::string::npos && entry.path() != std::filesystem::path(font_file_)) {
      other_face = entry.path().string();
      break;
    }
  }
  if (other_face.empty()) GTEST_SKIP() << "only one monospaced face on this machine";
  const std::filesystem::path windows = folder_ / "WINDOWS";
  std::filesystem::create_directories(windows / "FONTS");
  std::filesystem::copy_file(other_face, windows / "FONTS" / "COUR.TTF");
  std::ofstream(folder_ / "CELORA45.INI", std::ios::binary) << "LPT1:\r\n0\r\n";

  const Window window = start(windows.string());
  ASSERT_NE(window, 0u);
  const GlyphAtlas atlas = font_atlas(other_face, "monospace,bold");
  const auto [grid, legend] = wait_for_grid(window, atlas);
  EXPECT_TRUE(grid) << "row 24 in " << other_face << " reads \"" << legend << "\"";
  client_->close_window(window);
  EXPECT_EQ(program_->wait_for_exit(), 0);
  EXPECT_EQ(program_->error_output(), "") << "closing the window is an ordinary end";
}

TEST_F(Celora64InTheWindow, AMissingFontFileEndsWithFatalError258AfterAKey) {
  const Window window = start((folder_ / "no-such-windows").string());
  ASSERT_NE(window, 0u);
  const GlyphAtlas normal = atlas_for("");  // the window keeps the font it started with
  const auto [fatal, shown] = wait_for_row(window, normal, 1, "FATAL ERROR 258");
  EXPECT_TRUE(fatal) << "row 1 reads \"" << shown << "\"";
  EXPECT_TRUE(wait_for_row(window, normal, 25, "Press any key to continue").first);
  EXPECT_FALSE(program_->has_exited()) << "the end waits for a key";
  client_->type(XK_space);
  EXPECT_EQ(program_->wait_for_exit(), 0);
  EXPECT_TRUE(client_->wait_for_no_window(CELORA_TITLE));
}

}  // namespace
