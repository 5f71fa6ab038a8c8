// The Xvfb harness of the kit, for tests of programs in the window: a private X server (Xvfb), the
// program started as a child process on it with its standard output read line by line (and its standard
// error kept), and an X connection of the test's own that finds the program's window, types real key
// events into it (XTest), takes screenshots, reads the screen's rows back glyph by glyph in the window's
// own font and asks the window to close. Every wait polls with a generous limit, so a loaded machine
// only makes it slower; the server and the program end with the test however it ends. Link
// console_testing_window.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/testing/testing.h"
#include "console/types.h"
#include "console/window/glyph_atlas.h"
#include "console/window/screen_picture.h"

namespace console::testing::xvfb {

using Clock = std::chrono::steady_clock;
// How long any one expected thing may take to happen before a test gives up on it.
inline constexpr std::chrono::seconds PATIENCE{60};

inline void pause_briefly() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// An executable named in one of PATH's folders, or empty.
inline std::string find_in_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// In a child just forked: it ends with the test, should the test itself be ended before it could end
// the child (a test run's time limit), so that nothing of a test outlives it.
inline void end_with_parent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(126);  // the test ended before the line above took effect
}

// Reads whatever a non-blocking descriptor holds now.
inline void read_available_into(int fd, std::string& text) {
  if (fd < 0) return;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(count));
}

// A child process whose standard output and standard error come back through pipes. An environment
// variable given an empty value is removed from the child's environment; an empty folder keeps the
// test's own.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& command,
               const std::vector<std::pair<std::string, std::string>>& environment,
               bool capture_output = true, const std::string& folder = {}) {
    int pipe_fds[2] = {-1, -1};
    int error_fds[2] = {-1, -1};
    if (capture_output && (pipe(pipe_fds) != 0 || pipe(error_fds) != 0)) return;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      end_with_parent(parent);
      if (capture_output) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        dup2(error_fds[1], STDERR_FILENO);
        for (const int fd : {pipe_fds[0], pipe_fds[1], error_fds[0], error_fds[1]}) close(fd);
      }
      for (const auto& [name, value] : environment) {
        if (value.empty()) {
          unsetenv(name.c_str());
        } else {
          setenv(name.c_str(), value.c_str(), 1);
        }
      }
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> argv;
      argv.reserve(command.size() + 1);
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (capture_output) {
      close(pipe_fds[1]);
      close(error_fds[1]);
      output_fd_ = pipe_fds[0];
      error_fd_ = error_fds[0];
      fcntl(output_fd_, F_SETFL, O_NONBLOCK);
      fcntl(error_fd_, F_SETFL, O_NONBLOCK);
    }
  }
  ~ChildProcess() {
    if (pid_ > 0 && !exit_status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_fd_ >= 0) close(output_fd_);
    // What the child said on standard error goes into the test's log, as if it had written there.
    if (error_fd_ >= 0) {
      read_available_into(error_fd_, error_output_);
      close(error_fd_);
      if (!error_output_.empty()) {
        const ssize_t written = write(STDERR_FILENO, error_output_.data(), error_output_.size());
        (void)written;  // a test log that cannot be written to changes nothing
      }
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Every complete line the child has written so far.
  const std::vector<std::string>& lines() {
    read_available();
    return lines_;
  }

  // Everything the child has written on its standard error so far.
  const std::string& error_output() {
    read_available_into(error_fd_, error_output_);
    return error_output_;
  }

  // Waits until a line satisfies the test; its index, or empty when the patience ran out.
  std::optional<std::size_t> wait_for_line(const std::function<bool(const std::string&)>& wanted,
                                           std::size_t from = 0) {
    const auto deadline = Clock::now() + PATIENCE;
    while (Clock::now() < deadline) {
      const auto& all = lines();
      for (std::size_t i = from; i < all.size(); ++i) {
        if (wanted(all[i])) return i;
      }
      if (has_exited()) return std::nullopt;
      pollfd watch{output_fd_, POLLIN, 0};
      poll(&watch, 1, 50);
    }
    return std::nullopt;
  }
  std::optional<std::size_t> wait_for_line(const std::string& text, std::size_t from = 0) {
    return wait_for_line([&](const std::string& line) { return line == text; }, from);
  }

  bool has_exited() {
    if (exit_status_) return true;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) exit_status_ = status;
    return exit_status_.has_value();
  }
  // The exit status once the child ended by itself within the patience; empty otherwise.
  std::optional<int> wait_for_exit() {
    const auto deadline = Clock::now() + PATIENCE;
    while (Clock::now() < deadline) {
      read_available();
      if (has_exited()) {
        read_available();
        return WIFEXITED(*exit_status_) ? std::optional<int>(WEXITSTATUS(*exit_status_))
                                        : std::optional<int>(-1);
      }
      pause_briefly();
    }
    return std::nullopt;
  }

 private:
  void read_available() {
    // The child must never block on a full pipe of standard error while the test reads its output.
    read_available_into(error_fd_, error_output_);
    read_available_into(output_fd_, partial_);
    std::size_t end = 0;
    while ((end = partial_.find('\n')) != std::string::npos) {
      lines_.push_back(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
  }

  pid_t pid_ = -1;
  int output_fd_ = -1;
  int error_fd_ = -1;
  std::optional<int> exit_status_;
  std::string error_output_;
  std::string partial_;
  std::vector<std::string> lines_;
};

// A private X server with its own display number, ended with the test.
class XServer {
 public:
  // Empty when this machine has no Xvfb or it does not come up.
  static std::unique_ptr<XServer> start() {
    const std::string binary = find_in_path("Xvfb");
    if (binary.empty()) return nullptr;
    int fds[2];
    if (pipe(fds) != 0) return nullptr;
    auto server = std::unique_ptr<XServer>(new XServer);
    const pid_t parent = getpid();
    server->pid_ = fork();
    if (server->pid_ == 0) {
      end_with_parent(parent);
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
            "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + PATIENCE;
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
      pollfd watch{fds[0], POLLIN, 0};
      if (poll(&watch, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fds[0], &c, 1) != 1) break;
      number += c;
    }
    close(fds[0]);
    if (number.empty() || number.back() != '\n') return nullptr;
    number.pop_back();
    server->display_name_ = ":" + number;
    return server;
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display_name() const { return display_name_; }

 private:
  XServer() = default;
  pid_t pid_ = -1;
  std::string display_name_;
};

struct Rgb {
  int red, green, blue;
  bool near(const Rgb& other, int tolerance) const {
    return std::abs(red - other.red) <= tolerance && std::abs(green - other.green) <= tolerance &&
           std::abs(blue - other.blue) <= tolerance;
  }
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The test's own connection to the server.
class XClient {
 public:
  explicit XClient(const std::string& display_name) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window that just went away is no failure
    display_ = XOpenDisplay(display_name.c_str());
  }
  ~XClient() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool connected() const { return display_ != nullptr; }

  // The top-level window with this title once it is shown; 0 when none came.
  Window wait_for_window(const std::string& title) {
    const auto deadline = Clock::now() + PATIENCE;
    while (Clock::now() < deadline) {
      if (Window window = find_window(title); window != 0) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable) {
          // With no window manager the window may hang a pixel off the screen's edge, where nothing of
          // it can be read back: the test puts it at the top left corner.
          XMoveWindow(display_, window, 0, 0);
          XSync(display_, False);
          return window;
        }
      }
      pause_briefly();
    }
    return 0;
  }

  // True once no window has this title any more.
  bool wait_for_no_window(const std::string& title) {
    const auto deadline = Clock::now() + PATIENCE;
    while (Clock::now() < deadline) {
      if (find_window(title) == 0) return true;
      pause_briefly();
    }
    return false;
  }

  std::pair<int, int> size_of(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    return {attributes.width, attributes.height};
  }

  std::optional<Screenshot> screenshot(Window window) {
    const auto [width, height] = size_of(window);
    if (width <= 0 || height <= 0) return std::nullopt;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        shot.pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                               channel(pixel, image->blue_mask)});
      }
    }
    XDestroyImage(image);
    return shot;
  }

  // Polls screenshots until one satisfies the test; the last one taken in any case.
  std::pair<bool, std::optional<Screenshot>> wait_for_picture(
      Window window, const std::function<bool(const Screenshot&)>& wanted) {
    std::optional<Screenshot> last;
    const auto deadline = Clock::now() + PATIENCE;
    while (Clock::now() < deadline) {
      last = screenshot(window);
      if (last && wanted(*last)) return {true, last};
      pause_briefly();
    }
    return {false, last};
  }

  void focus(Window window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  void set_auto_repeat(bool on) {
    if (on) {
      XAutoRepeatOn(display_);
      XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, 200, 40);
    } else {
      XAutoRepeatOff(display_);
    }
    XSync(display_, False);
  }

  // A key goes down or up as if typed on the keyboard.
  void key(KeySym symbol, bool press) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), press ? True : False, CurrentTime);
    XSync(display_, False);
  }
  // Presses and releases a key, with the modifiers held around it.
  void type(KeySym symbol, const std::vector<KeySym>& modifiers = {}) {
    for (KeySym modifier : modifiers) key(modifier, true);
    key(symbol, true);
    key(symbol, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) key(*it, false);
  }

  // Gives the window another size, as a window manager does when the user drags its edge.
  void resize(Window window, int width, int height) {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
  }

  // Asks the window to close, as a window manager does when its close button is pressed.
  void close_window(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
  }

 private:
  static int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    return static_cast<int>((pixel & mask) >> shift) & 0xFF;
  }

  Window find_window(const std::string& title) {
    Window root = DefaultRootWindow(display_);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, root, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) && name != nullptr) {
          if (title == name) found = children[i];
          XFree(name);
        }
      }
      if (children != nullptr) XFree(children);
    }
    return found;
  }

  Display* display_ = nullptr;
};

// --- The window's screen read back -------------------------------------------------------------------

using window::GlyphAtlas;

// The atlas of the font file in the options ("monospace,bold", ...) at the programs' pixel height of 20;
// the fontless atlas (and a failed expectation) when the file cannot be rendered.
inline GlyphAtlas font_atlas(const std::string& font_file, const std::string& options) {
  const auto bytes = window::read_font_file(font_file);
  EXPECT_TRUE(bytes.has_value()) << font_file;
  auto atlas = bytes ? window::render_atlas(*bytes, 20, window::parse_font_options(options)) : std::nullopt;
  EXPECT_TRUE(atlas.has_value()) << font_file;
  return atlas ? *atlas : window::fontless_atlas();
}

inline Rgb rgb_of(int colour_number) {
  const window::Colour& colour = window::TextPalette[static_cast<std::size_t>(colour_number)];
  return {colour.red, colour.green, colour.blue};
}

// The pixels of a cell that differ from its glyph drawn in `foreground` on `background`.
inline int glyph_mismatches(const Screenshot& shot, const GlyphAtlas& atlas, int row, int column,
                            std::uint8_t character, int foreground, int background) {
  const Rgb fg = rgb_of(foreground);
  const Rgb bg = rgb_of(background);
  int mismatches = 0;
  for (int y = 0; y < atlas.cell_height; ++y) {
    for (int x = 0; x < atlas.cell_width; ++x) {
      const int a = atlas.at(character, x, y);
      const Rgb expected{bg.red + (fg.red - bg.red) * a / 255, bg.green + (fg.green - bg.green) * a / 255,
                         bg.blue + (fg.blue - bg.blue) * a / 255};
      const int px = (column - 1) * atlas.cell_width + x;
      const int py = (row - 1) * atlas.cell_height + y;
      if (px >= shot.width || py >= shot.height || !shot.at(px, py).near(expected, 8)) ++mismatches;
    }
  }
  return mismatches;
}

// Whether the window shows the whole 80 by 25 grid of the atlas's cells.
inline bool has_grid_size(const Screenshot& shot, const GlyphAtlas& atlas) {
  return shot.width == SCREEN_COLUMNS * atlas.cell_width && shot.height == SCREEN_ROWS * atlas.cell_height;
}

// The text of a screen row as the window shows it in the given colours, read glyph by glyph ('?' where
// no printable character matches, as in the cursor's cell), trailing blanks removed.
inline std::string row_text(const Screenshot& shot, const GlyphAtlas& atlas, int row, int foreground = 7,
                            int background = 0) {
  std::string text;
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
    char found = '?';
    for (int character = ' '; character < 127 && found == '?'; ++character) {
      const auto byte = static_cast<std::uint8_t>(character);
      if (glyph_mismatches(shot, atlas, row, column, byte, foreground, background) == 0) {
        found = static_cast<char>(character);
      }
    }
    text += found;
  }
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string{} : text.substr(0, end + 1);
}

// Whether a row read shows the text, perhaps with the cursor's cell after it.
inline bool reads_as(const std::string& shown, const std::string& text) {
  if (shown == text) return true;
  return shown.starts_with(text) && shown.back() == '?' &&
         shown.find_first_not_of(' ', text.size()) == shown.size() - 1;
}

// A test with a private X server, the test's own connection to it and a monospaced font of the machine;
// skipped where the machine has no Xvfb or no such font.
class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = XServer::start();
    if (!server_) GTEST_SKIP() << "no Xvfb on this machine";
    client_ = std::make_unique<XClient>(server_->display_name());
    ASSERT_TRUE(client_->connected());
    font_file_ = window::find_monospace_font();
    if (font_file_.empty()) GTEST_SKIP() << "no monospaced font on this machine";
  }

  // The atlas of the machine's monospaced font with the options.
  GlyphAtlas atlas_for(const std::string& options) const { return font_atlas(font_file_, options); }

  std::unique_ptr<XServer> server_;
  std::unique_ptr<XClient> client_;
  std::string font_file_;
};

}  // namespace console::testing::xvfb
