// The window console for real: a program runs on a private X server, the test types key events on the
// server's keyboard, reads the program's report of every event, checks the window's pixels (a cell's glyph
// and colours) and closes the window. Skipped where the machine has no Xvfb.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "console/testing/xvfb.h"
#include "console/window/glyph_atlas.h"
#include "console/window/screen_picture.h"

namespace console::window {
namespace {

using namespace console::testing::xvfb;

// The title that the test program gives its window. The tests find the window by it, so the two
// texts must stay the same.
constexpr const char* TITLE = "Window test";

// Runs the test program on the private server and drives it from outside: keys go in through the X
// client, and reports come back as lines of the program's output. A key reaches the program only
// once its window exists and has the focus, so a test starts the program, waits for the window,
// focuses it and then types.
class WindowConsoleTest : public XvfbTest {
 protected:
  std::unique_ptr<ChildProcess> start_program(
      std::vector<std::string> arguments, std::vector<std::pair<std::string, std::string>> environment = {}) {
    // The program's path goes in front of its own arguments, and DISPLAY points the child at the
    // private server and not at the desktop of whoever runs the tests.
    arguments.insert(arguments.begin(), WINDOW_TEST_PROGRAM);
    environment.emplace_back("DISPLAY", server_->display_name());
    return std::make_unique<ChildProcess>(arguments, environment);
  }

  // Starts the program with its default font, waits for its window and gives it the keyboard.
  Window start_and_focus(std::unique_ptr<ChildProcess>& program,
                         std::vector<std::pair<std::string, std::string>> environment = {}) {
    program = start_program({}, std::move(environment));
    // The program prints "ready" after it has set its title and handed over its first screen, so
    // from here on its loop takes keys.
    EXPECT_TRUE(program->wait_for_line("ready"));
    const Window window = client_->wait_for_window(TITLE);
    // An EXPECT, since gtest's ASSERT macros cannot leave a function that returns a value. The
    // caller gets 0 when there is no window and has to check for it.
    EXPECT_NE(window, 0u) << "no window titled \"" << TITLE << "\"";
    if (window != 0) client_->focus(window);
    return window;
  }

  // Types one key and waits for the program to report the events expected of it; the events reported.
  std::vector<std::string> type_and_read(ChildProcess& program, KeySym symbol,
                                         const std::vector<KeySym>& modifiers, std::size_t expected_count) {
    // Lines printed before this key are left out, so one program can serve many keys in a row.
    const std::size_t before = program.lines().size();
    client_->type(symbol, modifiers);
    // The condition looks at the number of lines and not at their text. If too few come in time,
    // the shorter list is returned, and the caller's comparison shows which events are missing.
    program.wait_for_line(
        [&](const std::string&) { return program.lines().size() >= before + expected_count; }, before);
    const auto& lines = program.lines();
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
  }
};

TEST_F(WindowConsoleTest, DrawsTheScreenModelInTheChosenFontAndEndsWhenClosed) {
  // The program loads the same font file and options from which atlas_for builds the expected
  // glyphs; with another face the pixels could not be compared.
  auto program = start_program({"--font", font_file_, "--options", "monospace,bold"});
  ASSERT_TRUE(program->wait_for_line("font 1"));
  const Window window = client_->wait_for_window(TITLE);
  ASSERT_NE(window, 0u) << "no window titled \"" << TITLE << "\"";
  const GlyphAtlas atlas = atlas_for("monospace,bold");

  // Waits for the cell with attribute 0x1E: the low half is the foreground, 14, and the high half
  // the background, 1. The size is compared first, because a cell's pixels lie where the atlas
  // puts them only at the grid's own size.
  const auto [drawn, shot] = client_->wait_for_picture(window, [&](const Screenshot& s) {
    return has_grid_size(s, atlas) && glyph_mismatches(s, atlas, 2, 1, 'A', 14, 1) == 0;
  });
  ASSERT_TRUE(drawn) << "the window never showed the screen in the font (" << (shot ? shot->width : 0)
                     << " by " << (shot ? shot->height : 0) << " pixels, cells of " << atlas.cell_width
                     << " by " << atlas.cell_height << ")";
  EXPECT_EQ(glyph_mismatches(*shot, atlas, 1, 1, 'W', 7, 0), 0);
  EXPECT_EQ(glyph_mismatches(*shot, atlas, 2, 2, 219, 12, 0), 0) << "the full block fills its cell";
  EXPECT_EQ(glyph_mismatches(*shot, atlas, 2, 3, 206, 15, 2), 0);
  // "Window test" ends at column 11, so column 20 must be plain background.
  EXPECT_EQ(glyph_mismatches(*shot, atlas, 1, 20, ' ', 7, 0), 0);

  // The cursor: the two bottom lines of an 8-line cell (6 and 7), in the cell's foreground colour.
  const int cursor_x = 0;
  // The cursor stands on row 3, column 1. Rows count from 1 and pixels from 0, so its cell begins
  // two cell heights down at the left edge.
  const int cursor_y = 2 * atlas.cell_height;
  const auto bands = cursor_bands(6, 7, atlas.cell_height);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_TRUE(shot->at(cursor_x + 1, cursor_y + atlas.cell_height - 1).near(rgb_of(7), 2));
  EXPECT_TRUE(shot->at(cursor_x + 1, cursor_y + bands[0].first_row).near(rgb_of(7), 2));
  // The pixel row just above the band must still be background, which shows that the cursor does
  // not cover more of the cell than its lines.
  EXPECT_TRUE(shot->at(cursor_x + 1, cursor_y + bands[0].first_row - 1).near(rgb_of(0), 2));

  // The blinking cell shows its glyph and then only its background, and again.
  for (bool visible : {false, true, false}) {
    const auto [seen, blink_shot] = client_->wait_for_picture(window, [&](const Screenshot& s) {
      return visible ? glyph_mismatches(s, atlas, 2, 4, 'B', 15, 1) == 0
                     : glyph_mismatches(s, atlas, 2, 4, ' ', 15, 1) == 0;
    });
    EXPECT_TRUE(seen) << "the blinking cell never became " << (visible ? "visible" : "invisible");
  }

  // The program's loop asks closed() after each round of keys, so it leaves by itself, reports
  // "closed" and exits with 0.
  client_->close_window(window);
  EXPECT_TRUE(program->wait_for_line("closed")) << "the program did not see the window close";
  EXPECT_EQ(program->wait_for_exit(), 0);
  EXPECT_TRUE(client_->wait_for_no_window(TITLE));
}

TEST_F(WindowConsoleTest, KeysArriveAsPressesAndReleasesWithTheirCodes) {
  std::unique_ptr<ChildProcess> program;
  const Window window = start_and_focus(program);
  ASSERT_NE(window, 0u);
  client_->set_auto_repeat(false);  // a slow machine must not see a key held long enough to repeat

  // One key with the modifiers held around it, and the full list of lines it must cause: modifiers
  // go down before the key and come up after it.
  struct Case {
    KeySym key;
    std::vector<KeySym> modifiers;
    std::vector<std::string> events;
  };
  // A press line holds the make code in decimal and then the key code's bytes in hex. A plain
  // character is one byte, so "a" gives 30 and 61; an extended code is a zero byte and a number,
  // so Shift+F2 gives 60 and 0055, where 0x55 is 85. Modifiers type nothing, and releases carry no
  // code.
  const std::vector<Case> cases = {
      {XK_a, {}, {"press 30 61", "release 30"}},
      {XK_a, {XK_Shift_L}, {"press 42", "press 30 41", "release 30", "release 42"}},
      {XK_a, {XK_Control_L}, {"press 29", "press 30 01", "release 30", "release 29"}},
      {XK_x, {XK_Alt_L}, {"press 56", "press 45 002d", "release 45", "release 56"}},
      {XK_7, {}, {"press 8 37", "release 8"}},
      {XK_slash, {XK_Shift_L}, {"press 42", "press 53 3f", "release 53", "release 42"}},
      {XK_Return, {}, {"press 28 0d", "release 28"}},
      {XK_BackSpace, {}, {"press 14 08", "release 14"}},
      {XK_Tab, {}, {"press 15 09", "release 15"}},
      {XK_F1, {}, {"press 59 003b", "release 59"}},
      {XK_F10, {}, {"press 68 0044", "release 68"}},
      {XK_F12, {}, {"press 88 0086", "release 88"}},
      {XK_F2, {XK_Shift_L}, {"press 42", "press 60 0055", "release 60", "release 42"}},
      {XK_Up, {}, {"press 72 0048", "release 72"}},
      {XK_Left, {XK_Control_L}, {"press 29", "press 75 0073", "release 75", "release 29"}},
      {XK_Right, {XK_Control_L}, {"press 29", "press 77 0074", "release 77", "release 29"}},
      {XK_Home, {}, {"press 71 0047", "release 71"}},
      {XK_Home, {XK_Control_L}, {"press 29", "press 71 0077", "release 71", "release 29"}},
      {XK_End, {}, {"press 79 004f", "release 79"}},
      {XK_Prior, {}, {"press 73 0049", "release 73"}},
      {XK_Next, {}, {"press 81 0051", "release 81"}},
      {XK_Insert, {}, {"press 82 0052", "release 82"}},
      {XK_Delete, {}, {"press 83 0053", "release 83"}},
  };
  // All cases share one program, so a late event of one key would show up in the next key's list.
  // Waiting for the full count of each keeps them apart.
  for (const Case& c : cases) {
    EXPECT_EQ(type_and_read(*program, c.key, c.modifiers, c.events.size()), c.events)
        << "key " << XKeysymToString(c.key) << " with " << c.modifiers.size() << " modifiers";
  }

  // The characters typed ("a", "A", "7", "?") went onto row 4 in yellow on red, and the window shows them.
  const GlyphAtlas atlas = atlas_for("");
  // Row 4 takes one-byte codes above the space. Ctrl+A, Enter, Backspace and Tab are below it and
  // the extended codes have two bytes, so exactly four characters land, in columns 1 to 4.
  // Attribute 0x4E is 14 on 4.
  const auto [typed, shot] = client_->wait_for_picture(window, [&](const Screenshot& s) {
    return glyph_mismatches(s, atlas, 4, 1, 'a', 14, 4) == 0 &&
           glyph_mismatches(s, atlas, 4, 2, 'A', 14, 4) == 0 &&
           glyph_mismatches(s, atlas, 4, 3, '7', 14, 4) == 0 &&
           glyph_mismatches(s, atlas, 4, 4, '?', 14, 4) == 0;
  });
  EXPECT_TRUE(typed) << "the typed characters never showed on row 4";

  client_->type(XK_Escape);
  // Just the press is expected: the program leaves its loop on it and does not wait for the
  // release.
  EXPECT_TRUE(program->wait_for_line("press 1 1b"));
  EXPECT_TRUE(program->wait_for_line("ended"));
  EXPECT_EQ(program->wait_for_exit(), 0);
  EXPECT_TRUE(client_->wait_for_no_window(TITLE)) << "the window stayed after the program ended";
}

TEST_F(WindowConsoleTest, AResizedWindowGoesOnShowingThePictureAndWhatChangesInIt) {
  std::unique_ptr<ChildProcess> program;
  const Window window = start_and_focus(program);
  ASSERT_NE(window, 0u);
  client_->set_auto_repeat(false);
  const GlyphAtlas atlas = atlas_for("");
  const int grid_width = SCREEN_COLUMNS * atlas.cell_width;
  const int grid_height = SCREEN_ROWS * atlas.cell_height;
  // The first picture must be there before the resize, so that the test changes a window that has
  // settled at a known size.
  ASSERT_TRUE(
      client_->wait_for_picture(window, [&](const Screenshot& s) { return has_grid_size(s, atlas); }).first)
      << "the window never showed the screen at the grid's size";

  // In a window of twice the height the picture keeps its size, in the middle, on black; a key typed
  // shows in its cell there.
  client_->resize(window, grid_width, 2 * grid_height);
  const std::vector<std::string> typed = {"press 30 61", "release 30"};
  EXPECT_EQ(type_and_read(*program, XK_a, {}, typed.size()), typed);
  // The space below the picture is half its height, rounded down, and the rest lies above. For a
  // grid 500 pixels high in a window of 1000, top is 1000 - 250 - 500 = 250; for 501 in 1002 it is
  // 251, so the odd row goes to the top.
  const int top = 2 * grid_height - grid_height / 2 - grid_height;
  // Cuts the grid out of the larger picture, because glyph_mismatches counts cells from the top
  // left corner of the screenshot it gets.
  const auto grid_part = [&](const Screenshot& s) {
    Screenshot part;
    part.width = grid_width;
    part.height = grid_height;
    for (int y = 0; y < grid_height; ++y) {
      for (int x = 0; x < grid_width; ++x) part.pixels.push_back(s.at(x, top + y));
    }
    return part;
  };
  const auto typed_in_the_middle = [&](const Screenshot& s) {
    // A screenshot taken before the resize took effect is too small to cut the grid from, so it is
    // turned down before grid_part reads it.
    if (s.width != grid_width || s.height != 2 * grid_height) return false;
    const Screenshot part = grid_part(s);
    return glyph_mismatches(part, atlas, 4, 1, 'a', 14, 4) == 0 &&
           glyph_mismatches(part, atlas, 1, 1, 'W', 7, 0) == 0 && s.at(0, 0).near(rgb_of(0), 0) &&
           s.at(0, 2 * grid_height - 1).near(rgb_of(0), 0);
  };
  EXPECT_TRUE(client_->wait_for_picture(window, typed_in_the_middle).first)
      << "the window of twice the height never showed the key typed, in the middle";

  // Back at the grid's size: the key typed in the larger window and one typed since show in their cells.
  client_->resize(window, grid_width, grid_height);
  const std::vector<std::string> typed_since = {"press 48 62", "release 48"};
  EXPECT_EQ(type_and_read(*program, XK_b, {}, typed_since.size()), typed_since);
  // The "a" was typed at the other size and the "b" at this one; both must show together, so the
  // picture must keep what was drawn before the window shrank.
  const auto [typed_shown, shot] = client_->wait_for_picture(window, [&](const Screenshot& s) {
    return has_grid_size(s, atlas) && glyph_mismatches(s, atlas, 4, 1, 'a', 14, 4) == 0 &&
           glyph_mismatches(s, atlas, 4, 2, 'b', 14, 4) == 0;
  });
  EXPECT_TRUE(typed_shown) << "the keys typed never showed on row 4 at the grid's size";
  // When the wait times out there may be no screenshot, or one of the wrong size, and the cell
  // cannot be looked up in it.
  if (shot && has_grid_size(*shot, atlas)) {
    EXPECT_EQ(glyph_mismatches(*shot, atlas, 1, 1, 'W', 7, 0), 0) << "a cell that did not change";
  }

  client_->type(XK_Escape);
  EXPECT_TRUE(program->wait_for_line("ended"));
  EXPECT_EQ(program->wait_for_exit(), 0);
}

TEST_F(WindowConsoleTest, HeldKeyRepeatsAsPressesWithoutReleases) {
  std::unique_ptr<ChildProcess> program;
  const Window window = start_and_focus(program);
  ASSERT_NE(window, 0u);
  client_->set_auto_repeat(true);
  const std::size_t before = program->lines().size();
  // The key goes down and stays down; the server's auto-repeat makes the further presses.
  client_->key(XK_x, true);
  const auto presses = [&] {
    const auto& lines = program->lines();
    return std::count(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), "press 45 78");
  };
  // Four presses are one real press and at least three repeats, enough to see whether releases
  // slip in between.
  program->wait_for_line([&](const std::string&) { return presses() >= 4; }, before);
  client_->key(XK_x, false);
  ASSERT_TRUE(program->wait_for_line("release 45", before));
  const auto& lines = program->lines();
  const std::vector<std::string> events(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
  // At least the four presses and the one release. The loop below stops before the last event, so
  // a release between two repeats fails it.
  ASSERT_GE(events.size(), 5u);
  for (std::size_t i = 0; i + 1 < events.size(); ++i) EXPECT_EQ(events[i], "press 45 78") << "event " << i;
  EXPECT_EQ(events.back(), "release 45");
  // Auto-repeat is a setting of the server, not of the window, so it is turned off again before
  // the next key.
  client_->set_auto_repeat(false);
  client_->type(XK_Escape);
  EXPECT_EQ(program->wait_for_exit(), 0);
}

// A file that does not exist yet reads as empty text, so a caller can poll for one that another
// process is still to write.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Non-zero bytes among the samples of a wave file (silence is all zero in every sample format).
std::size_t sounding_bytes(const std::string& wave) {
  // The samples follow the chunk's four-letter name and its four-byte length, hence the 8 below.
  // Without such a chunk nothing has sounded yet.
  const std::size_t data = wave.find("data");
  if (data == std::string::npos) return 0;
  return static_cast<std::size_t>(std::count_if(wave.begin() + static_cast<std::ptrdiff_t>(data + 8),
                                                wave.end(), [](char b) { return b != 0; }));
}

TEST_F(WindowConsoleTest, BeepSoundsOnTheAudioDevice) {
  // Declared before the program, so the folder is removed after the child process object is gone.
  const console::testing::TemporaryFolder temporary;
  const std::filesystem::path& folder = temporary.path();
  const std::filesystem::path wave = folder / "beep.wav";
  const std::filesystem::path config = folder / "alsoft.conf";
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the program starts and reads them. They send OpenAL Soft's output to a file in place of a
  // sound card.
  std::ofstream(config) << "[wave]\nfile = " << wave.string() << "\n";

  std::unique_ptr<ChildProcess> program;
  const Window window =
      start_and_focus(program, {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", config.string()}});
  ASSERT_NE(window, 0u);
  client_->set_auto_repeat(false);
  client_->type(XK_F5);
  ASSERT_TRUE(program->wait_for_line("beeped"));
  bool sounded = false;
  const auto deadline = Clock::now() + PATIENCE;
  // "beeped" says that beep() returned, not that the tone has been written, so the file is read
  // again until it holds enough sound. The limit of 1000 bytes keeps a few stray samples from
  // passing as a tone.
  while (!sounded && Clock::now() < deadline) {
    sounded = sounding_bytes(file_text(wave)) > 1000;
    if (!sounded) pause_briefly();
  }
  EXPECT_TRUE(sounded) << "no tone in " << wave;
  client_->type(XK_Escape);
  EXPECT_EQ(program->wait_for_exit(), 0);
}

TEST_F(WindowConsoleTest, BeepIsSilentWhereNoAudioDeviceOpens) {
  const console::testing::TemporaryFolder temporary;
  const std::filesystem::path config = temporary.path() / "alsoft.conf";
  std::ofstream(config) << "[alsa]\ndevice = no-such-device\n";
  struct NoDevice {
    const char* what;
    std::vector<std::pair<std::string, std::string>> environment;
  };
  // Two ways to have no sound: no driver at all, and a driver that exists but whose device does
  // not open.
  const NoDevice cases[] = {
      {"no audio driver", {{"ALSOFT_DRIVERS", "no-such-driver"}}},
      {"a sound system without the device", {{"ALSOFT_DRIVERS", "alsa"}, {"ALSOFT_CONF", config.string()}}},
  };
  for (const NoDevice& no_device : cases) {
    std::unique_ptr<ChildProcess> program;
    const Window window = start_and_focus(program, no_device.environment);
    ASSERT_NE(window, 0u) << no_device.what;
    client_->set_auto_repeat(false);
    client_->type(XK_F5);
    ASSERT_TRUE(program->wait_for_line("beeped")) << no_device.what;
    client_->type(XK_F5);
    const auto first = program->wait_for_line("beeped");
    ASSERT_TRUE(first);
    // The search begins after the first report, so it takes a second "beeped" to satisfy it. That
    // shows the loop still handles keys after a beep that had no device.
    EXPECT_TRUE(program->wait_for_line("beeped", *first + 1))
        << "the program stopped after a silent beep: " << no_device.what;
    client_->type(XK_Escape);
    EXPECT_EQ(program->wait_for_exit(), 0) << no_device.what;
    // Read after the exit, when the program can add nothing more to it.
    EXPECT_EQ(program->error_output(), "") << "a missing audio device is no failure: " << no_device.what;
  }
}

#ifdef WINDOW_CONSOLE_PROGRAM

// The console layer's test program on the window backend: keys through the console core's keyboard, the
// screen model drawn in the window.
class WindowConsoleProgramTest : public WindowConsoleTest {
 protected:
  // The window title to wait for; this program has another one than TITLE.
  static constexpr const char* PROGRAM_TITLE = "console_testprogram_window";

  // Returns 0 when no window came, which each test has to check. The atlas is set here because
  // row_text needs the glyphs of the window's font to read text back from pixels.
  Window start(const std::vector<std::string>& arguments) {
    atlas_ = atlas_for("");
    std::vector<std::string> command = {WINDOW_CONSOLE_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_ = std::make_unique<ChildProcess>(
        command, std::vector<std::pair<std::string, std::string>>{{"DISPLAY", server_->display_name()}});
    const Window window = client_->wait_for_window(PROGRAM_TITLE);
    if (window != 0) {
      client_->focus(window);
      client_->set_auto_repeat(false);
    }
    return window;
  }

  // Waits until some row of the window reads the text; false when it never did.
  bool wait_for_row(Window window, const std::string& text) {
    // Any row will do, since the program's output may scroll or start at a different height.
    const auto on_some_row = [&](const Screenshot& shot) {
      for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if (reads_as(row_text(shot, atlas_, row), text)) return true;
      }
      return false;
    };
    return client_->wait_for_picture(window, on_some_row).first;
  }

  void type_text(const std::string& text) {
    for (char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      // X key symbols of ASCII letters and digits equal their character codes. A capital is typed
      // as on a keyboard: "Q" becomes the symbol for "q" with Shift held. Other characters that
      // need Shift are not handled.
      const KeySym symbol = c == ' ' ? XK_space : static_cast<KeySym>(upper ? c - 'A' + 'a' : c);
      client_->type(symbol, upper ? std::vector<KeySym>{XK_Shift_L} : std::vector<KeySym>{});
    }
  }

  GlyphAtlas atlas_;  // the window's font until a program chooses one
  std::unique_ptr<ChildProcess> program_;
};

TEST_F(WindowConsoleProgramTest, APollingLoopSeesEveryPressAndReleaseOfTheWindowsKeys) {
  const Window window = start({"SCAN"});
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(wait_for_row(window, "SCAN MODE"));
  // The key stays down until its press has shown in the window, so the release cannot overtake it
  // on the screen.
  client_->key(XK_a, true);
  EXPECT_TRUE(wait_for_row(window, "scan 30"));
  EXPECT_TRUE(wait_for_row(window, "key code 97"));
  client_->key(XK_a, false);
  // A release is the make code plus 128: 30 + 128 = 158. Likewise 157 is Ctrl, 29, and 129 is Esc,
  // 1.
  EXPECT_TRUE(wait_for_row(window, "scan 158"));
  client_->type(XK_Left, {XK_Control_L});
  EXPECT_TRUE(wait_for_row(window, "key ext 115"));
  EXPECT_TRUE(wait_for_row(window, "scan 157"));  // Ctrl released last
  client_->type(XK_Escape);
  EXPECT_TRUE(wait_for_row(window, "scan 129"));
  // The prompt shows that the scan mode has ended; letters typed earlier would be taken as keys to
  // report and not as a command.
  EXPECT_TRUE(wait_for_row(window, ">"));
  type_text("QUIT");
  client_->type(XK_Return);
  EXPECT_EQ(program_->wait_for_exit(), 0);
  EXPECT_TRUE(client_->wait_for_no_window(PROGRAM_TITLE));
}

TEST_F(WindowConsoleProgramTest, AFatalEndWaitsForAKeyAndClosingTheWindowEndsTheProgram) {
  const Window window = start({});
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(wait_for_row(window, ">"));
  type_text("FATAL");
  client_->type(XK_Return);
  EXPECT_TRUE(wait_for_row(window, "FATAL ERROR"));
  // The program now waits for a key, so the close that follows meets it in a blocking wait and not
  // in a polling loop.
  EXPECT_TRUE(wait_for_row(window, "Press any key to continue"));
  client_->close_window(window);  // in place of the key: the program ends between two steps
  EXPECT_EQ(program_->wait_for_exit(), 0);
  EXPECT_TRUE(client_->wait_for_no_window(PROGRAM_TITLE));
  EXPECT_EQ(program_->error_output(), "") << "closing the window is an ordinary end";
}

#endif  // WINDOW_CONSOLE_PROGRAM

}  // namespace
}  // namespace console::window
