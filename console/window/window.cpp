// The window backend. The initial thread runs the toolkit's event loop: it turns key callbacks into key
// events, renews the picture from the latest copy of the screen model when what it shows changed (at
// most one picture every 32 milliseconds) or a blink phase did, and notices the window being closed.
// Between those it sleeps on the display's connection and on a wake-up that the program's thread sends
// with each new copy. The picture is kept in an offscreen image in which only the cells that changed
// are drawn anew. The program runs on a thread of its own and meets the loop only through the state
// below, under one mutex.
#include "console/window/window.h"

#include <GL/glew.h>
// GLEW's header comes first: it must precede the other OpenGL headers.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "console/internal/clock.h"
#include "console/internal/idle_pacer.h"
#include "console/window/beeper.h"
#include "console/window/glyph_atlas.h"
#include "console/window/screen_picture.h"
#include "console/window/window_keys.h"

extern char** environ;

namespace console {

namespace {

using window::GlyphAtlas;

// The least time between two pictures: a program that changes its screen without pause is shown
// about 30 times a second.
constexpr auto REDRAW_INTERVAL = std::chrono::milliseconds(32);
// The screen font until the program chooses one: the face found for the screen at the program's size.
constexpr int DEFAULT_PIXEL_HEIGHT = 20;
// The longest single wait that pass_time makes (a day); longer waits are cut to it.
constexpr double LONGEST_PASS_SECONDS = 86400.0;

const char* program_name() {
  return program_invocation_short_name;
}

// The OpenGL driver keeps some allocations of its own to the end of the process and unloads the code that
// made them before a leak check could name it. In a build with the address sanitizer the initial thread's
// window work (set-up and event loop, where the driver runs) is left out of that check; the program's
// thread, where the programs and the console core run, stays in it.
class DriverAllocations {
 public:
  DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

// The software rasteriser of the OpenGL driver here wakes every one of its threads (one per processor)
// for each drawing, however small, and the waking costs more than the drawing: the window draws a few
// cells at a time, which the drawing thread rasterises sooner by itself. Unless the user has chosen a
// number of threads, the driver is asked for none of its own while it starts up; the variable is gone
// again once the window is made, so that no program started from here sees it. The pictures are the same
// either way; other drivers do not read the variable.
class OneRasteriserThread {
 public:
  OneRasteriserThread() : chosen_by_user_(std::getenv(VARIABLE) != nullptr) {
    if (!chosen_by_user_) setenv(VARIABLE, "0", 0);
  }
  ~OneRasteriserThread() {
    if (!chosen_by_user_) unsetenv(VARIABLE);
  }
  OneRasteriserThread(const OneRasteriserThread&) = delete;
  OneRasteriserThread& operator=(const OneRasteriserThread&) = delete;

 private:
  static constexpr const char* VARIABLE = "LP_NUM_THREADS";
  const bool chosen_by_user_;
};

class WindowBackend;
// The toolkit's callbacks carry no context: the one backend whose event loop runs.
WindowBackend* active_window = nullptr;

int next_power_of_two(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}

class WindowBackend final : public Backend {
 public:
  WindowBackend() : wake_descriptor_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~WindowBackend() override {
    if (program_thread_.joinable()) program_thread_.join();
    if (wake_descriptor_ >= 0) close(wake_descriptor_);
  }
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void run(const std::function<void()>& program) override;
  void show(const ScreenState& screen) override;
  std::vector<KeyEvent> take_input(int timeout_ms, const ScreenState& screen) override;
  std::vector<KeyEvent> take_input_during_work(const ScreenState& screen) override;
  double now() override;
  void pass_time(double seconds) override;
  void beep() override { beeper_.beep(); }
  void run_shell() override;
  void set_title(const std::string& text) override;
  bool load_font(const std::string& path, int pixel_height, const std::string& options) override;
  void use_font(int handle) override;
  bool closed() override { return window_closed_.load(); }
  void finish(const std::string& message) override;

  // The event loop and its callbacks. on_tick takes what the program's thread handed over and tells
  // how long the loop may sleep (-1: until an event).
  void run_event_loop();
  int on_tick();
  void on_display();
  void on_reshape(int width, int height);
  void on_key(std::optional<KeyEvent> event);
  void on_close();

 private:
  void create_window();
  void upload_atlas();
  bool blink_visible_now() const;
  int milliseconds_to_next_blink_phase() const;
  // The event loop is woken from the program's thread.
  void wake_event_loop();
  // The offscreen picture: (re)made at the grid's size; false when the driver has none.
  bool prepare_offscreen_picture(int grid_width, int grid_height);
  // The window's copy of the picture renewed from the back buffer: only the rectangle given (in window
  // pixels from the lower left) when the driver can copy part of it and holds buffers of the window's size,
  // else the whole by a swap.
  void present(std::pair<int, int> corner, std::pair<int, int> size, std::pair<int, int> window_size);
  // The rectangles around the given cells, drawn into the back buffer with the grid's lower left corner
  // at the place given, copied into the window.
  void present_cells(const std::vector<int>& cells, int view_left, int view_bottom,
                     std::pair<int, int> window_size);
  // A swap: the window shows the back buffer, and the driver takes the window's size at its next drawing.
  void renew_driver_buffers();
  // Once the driver has drawn into the window after taking its size: that size, when it was the one
  // last told (the window has it, and no change of it waits to be told).
  void note_driver_buffer_size(int width, int height);
  // Whether the window has this size now.
  bool window_has_size(int width, int height);
  void draw_vertices(const std::vector<window::PictureVertex>& vertices);

  // Shared between the program's thread and the event loop.
  std::mutex mutex_;
  std::condition_variable input_arrived_;
  std::deque<KeyEvent> pending_keys_;
  ScreenState latest_screen_;
  bool screen_changed_ = true;
  std::optional<std::string> pending_title_;
  std::vector<std::shared_ptr<const GlyphAtlas>> fonts_;  // every font loaded, in load order
  std::shared_ptr<const GlyphAtlas> chosen_font_;         // set by use_font, taken by the loop
  std::atomic<bool> window_closed_{false};
  std::atomic<bool> program_done_{false};

  const int wake_descriptor_;

  // The program's thread only.
  std::optional<std::uint64_t> shown_version_;
  std::optional<ScreenState> handed_screen_;  // the latest copy handed to the event loop
  detail::IdlePacer pacer_;
  window::Beeper beeper_;

  // The event loop only.
  std::thread program_thread_;
  std::exception_ptr program_failure_;
  int window_ = 0;
  GlyphAtlas atlas_;
  ScreenState drawn_screen_;
  std::optional<ScreenState> waiting_screen_;  // handed over, shown once the interval has passed
  std::chrono::steady_clock::time_point last_picture_{};
  bool drawn_blink_visible_ = true;
  bool drawn_has_blinking_ = false;
  // The offscreen picture and the screen it holds.
  bool have_framebuffers_ = false;
  GLuint framebuffer_ = 0;
  GLuint framebuffer_texture_ = 0;
  int framebuffer_width_ = 0;
  int framebuffer_height_ = 0;
  bool framebuffer_valid_ = false;
  ScreenState framebuffer_screen_;
  bool framebuffer_blink_visible_ = true;
  // Copying part of the back buffer into the window (null when the driver cannot). While it serves the
  // buffers are never swapped, so the back buffer keeps the whole picture last shown (of the screen
  // noted), and the next picture needs to renew only the cells that changed.
  using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
  CopySubBuffer copy_sub_buffer_ = nullptr;
  bool back_buffer_valid_ = false;
  ScreenState back_buffer_screen_;
  bool back_buffer_blink_visible_ = true;
  // The size of the buffers that the driver holds for the window, when it is known. A driver that draws
  // in main memory takes the window's size only when the context is made current and at its first
  // drawing after a swap: a window resized since keeps buffers of the old size, which a copy of the new
  // size would reach beyond. A copy is made only while the window's size last told is the buffers'.
  std::optional<std::pair<int, int>> driver_buffer_size_;
  bool driver_takes_size_ = true;  // at its next drawing into the window
  // The next picture is asked for by a change of the screen (or of the blink phase) alone, not by the
  // window system, which may have lost what the window showed.
  bool change_alone_asked_ = false;
  GLuint texture_ = 0;
  GLuint vertex_buffer_ = 0;
  int texture_width_ = 0;
  int texture_height_ = 0;
  int window_width_ = 0;
  int window_height_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

void display_callback() {
  if (active_window != nullptr) active_window->on_display();
}
void reshape_callback(int width, int height) {
  if (active_window != nullptr) active_window->on_reshape(width, height);
}
window::KeyModifiers current_modifiers() {
  const int modifiers = glutGetModifiers();
  return {(modifiers & GLUT_ACTIVE_SHIFT) != 0, (modifiers & GLUT_ACTIVE_CTRL) != 0,
          (modifiers & GLUT_ACTIVE_ALT) != 0};
}
void key_down_callback(unsigned char key, int, int) {
  if (active_window != nullptr)
    active_window->on_key(window::key_for_character(key, current_modifiers(), true));
}
void key_up_callback(unsigned char key, int, int) {
  if (active_window != nullptr)
    active_window->on_key(window::key_for_character(key, current_modifiers(), false));
}
void special_down_callback(int key, int, int) {
  if (active_window != nullptr)
    active_window->on_key(window::key_for_special(key, current_modifiers(), true));
}
void special_up_callback(int key, int, int) {
  if (active_window != nullptr)
    active_window->on_key(window::key_for_special(key, current_modifiers(), false));
}
void close_callback() {
  if (active_window != nullptr) active_window->on_close();
}

// Fails clearly, before the toolkit would, when there is no display to open a window on.
void require_display() {
  Display* display = XOpenDisplay(nullptr);
  if (display != nullptr) {
    XCloseDisplay(display);
    return;
  }
  const char* name = std::getenv("DISPLAY");
  std::cerr << program_name() << ": cannot open the X display"
            << (name == nullptr || *name == '\0' ? std::string(" (DISPLAY is not set)")
                                                 : " \"" + std::string(name) + "\"")
            << '\n';
  std::exit(1);
}

std::shared_ptr<const GlyphAtlas> default_atlas() {
  if (auto bytes = window::read_font_file(window::find_monospace_font())) {
    if (auto atlas = window::render_atlas(*bytes, DEFAULT_PIXEL_HEIGHT, window::FontOptions{})) {
      return std::make_shared<const GlyphAtlas>(std::move(*atlas));
    }
  }
  return std::make_shared<const GlyphAtlas>(window::fontless_atlas());
}

void WindowBackend::run(const std::function<void()>& program) {
  require_display();
  atlas_ = *default_atlas();
  {
    const DriverAllocations driver;
    const OneRasteriserThread rasteriser;
    create_window();
  }
  active_window = this;

  program_thread_ = std::thread([this, &program] {
    try {
      program();
    } catch (...) {
      // Whatever ends the program (its end, a failure) is handed to the initial thread as it was.
      program_failure_ = std::current_exception();
    }
    program_done_ = true;
    input_arrived_.notify_all();
    wake_event_loop();
  });

  {
    const DriverAllocations driver;
    run_event_loop();  // returns when the window was closed or the program ended
    glutExit();        // the toolkit is reset, the window gone
  }
  window_closed_ = true;
  input_arrived_.notify_all();
  program_thread_.join();
  active_window = nullptr;
  if (program_failure_) std::rethrow_exception(program_failure_);
}

void WindowBackend::create_window() {
  int argc = 1;
  std::string name = program_name();
  char* argv[] = {name.data(), nullptr};
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(SCREEN_COLUMNS * atlas_.cell_width, SCREEN_ROWS * atlas_.cell_height);
  window_ = glutCreateWindow(name.c_str());

  // A held key repeats as further presses with no release between them, as on the PC's keyboard.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(glXGetCurrentDisplay(), True, &detectable);
  if (!detectable) glutIgnoreKeyRepeat(1);

  if (glewInit() == GLEW_OK) {
    if (GLEW_VERSION_1_5) glGenBuffers(1, &vertex_buffer_);
    have_framebuffers_ = GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object;
  }
  if (Display* display = glXGetCurrentDisplay(); display != nullptr) {
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions != nullptr && std::strstr(extensions, "GLX_MESA_copy_sub_buffer") != nullptr) {
      copy_sub_buffer_ = reinterpret_cast<CopySubBuffer>(
          glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    }
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  upload_atlas();

  glutDisplayFunc(display_callback);
  glutReshapeFunc(reshape_callback);
  glutKeyboardFunc(key_down_callback);
  glutKeyboardUpFunc(key_up_callback);
  glutSpecialFunc(special_down_callback);
  glutSpecialUpFunc(special_up_callback);
  glutCloseFunc(close_callback);
}

void WindowBackend::upload_atlas() {
  // A texture of power-of-two sides holds the atlas in its corner; the texture matrix maps the atlas's
  // own coordinates (0 to 1 over the atlas) onto it.
  texture_width_ = next_power_of_two(atlas_.width);
  texture_height_ = next_power_of_two(atlas_.height);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, texture_width_, texture_height_, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_.width, atlas_.height, GL_ALPHA, GL_UNSIGNED_BYTE,
                  atlas_.coverage.data());
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScaled(static_cast<double>(atlas_.width) / texture_width_,
           static_cast<double>(atlas_.height) / texture_height_, 1.0);
}

bool WindowBackend::blink_visible_now() const {
  const auto elapsed = std::chrono::steady_clock::now() - started_;
  return window::blink_phase_visible(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

int WindowBackend::milliseconds_to_next_blink_phase() const {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_)
          .count();
  const std::int64_t half_period = window::BLINK_HALF_PERIOD_MS;
  return static_cast<int>(half_period - elapsed % half_period) + 1;
}

void WindowBackend::wake_event_loop() {
  const std::uint64_t one = 1;
  // A full counter already wakes the loop: a failed write loses nothing.
  if (wake_descriptor_ >= 0 && write(wake_descriptor_, &one, sizeof one) < 0) return;
}

void WindowBackend::run_event_loop() {
  Display* display = glXGetCurrentDisplay();
  const int display_descriptor = display != nullptr ? ConnectionNumber(display) : -1;
  while (!window_closed_ && !program_done_) {
    glutMainLoopEvent();  // the display's events, and the picture when one was asked for
    if (window_closed_ || program_done_) break;
    const int wait_ms = on_tick();
    // Events already read from the connection wait in the library's queue, where no wait sees them.
    if (display != nullptr && XPending(display) > 0) continue;
    std::array<pollfd, 2> ready = {pollfd{display_descriptor, POLLIN, 0},
                                   pollfd{wake_descriptor_, POLLIN, 0}};
    if (poll(ready.data(), ready.size(), wait_ms) > 0 && (ready[1].revents & POLLIN) != 0) {
      std::uint64_t wakes = 0;
      if (read(wake_descriptor_, &wakes, sizeof wakes) < 0) wakes = 0;
    }
  }
}

int WindowBackend::on_tick() {
  // A window that was closed is already gone while the loop winds down.
  if (window_closed_) return -1;
  // The title, the size and the context are this window's.
  glutSetWindow(window_);
  bool redraw = false;
  std::shared_ptr<const GlyphAtlas> new_font;
  {
    std::lock_guard lock(mutex_);
    if (screen_changed_) {
      waiting_screen_ = latest_screen_;
      screen_changed_ = false;
    }
    if (pending_title_) {
      glutSetWindowTitle(pending_title_->c_str());
      pending_title_.reset();
    }
    new_font = std::move(chosen_font_);
    chosen_font_.reset();
  }
  if (new_font) {
    atlas_ = *new_font;
    upload_atlas();
    framebuffer_valid_ = false;
    back_buffer_valid_ = false;
    glutReshapeWindow(SCREEN_COLUMNS * atlas_.cell_width, SCREEN_ROWS * atlas_.cell_height);
    redraw = true;
  }
  const auto now = std::chrono::steady_clock::now();
  int wait_ms = -1;
  // A screen that shows what the picture shows needs no picture.
  if (waiting_screen_ && window::shows_same(*waiting_screen_, drawn_screen_)) {
    drawn_screen_ = *waiting_screen_;
    waiting_screen_.reset();
  }
  if (waiting_screen_) {
    if (now - last_picture_ >= REDRAW_INTERVAL) {
      drawn_screen_ = *waiting_screen_;
      waiting_screen_.reset();
      drawn_has_blinking_ = window::has_blinking_cells(drawn_screen_);
      redraw = true;
    } else {
      wait_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(last_picture_ +
                                                                                       REDRAW_INTERVAL - now)
                                     .count()) +
                1;
    }
  }
  if (drawn_has_blinking_) {
    if (blink_visible_now() != drawn_blink_visible_) redraw = true;
    const int blink_ms = milliseconds_to_next_blink_phase();
    wait_ms = wait_ms < 0 ? blink_ms : std::min(wait_ms, blink_ms);
  }
  if (redraw) {
    last_picture_ = now;
    change_alone_asked_ = !new_font;
    glutPostRedisplay();
    return 0;  // the picture is drawn by the loop's next round
  }
  return wait_ms;
}

bool WindowBackend::prepare_offscreen_picture(int grid_width, int grid_height) {
  if (!have_framebuffers_) return false;
  if (framebuffer_ != 0 && framebuffer_width_ == grid_width && framebuffer_height_ == grid_height)
    return true;
  if (framebuffer_ == 0) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &framebuffer_texture_);
  }
  glBindTexture(GL_TEXTURE_2D, framebuffer_texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, grid_width, grid_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, framebuffer_texture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // The whole picture is drawn for every frame instead.
    have_framebuffers_ = false;
    return false;
  }
  framebuffer_width_ = grid_width;
  framebuffer_height_ = grid_height;
  framebuffer_valid_ = false;
  return true;
}

void WindowBackend::draw_vertices(const std::vector<window::PictureVertex>& vertices) {
  if (vertices.empty()) return;
  const auto stride = static_cast<GLsizei>(sizeof(window::PictureVertex));
  const char* base = reinterpret_cast<const char*>(vertices.data());
  if (vertex_buffer_ != 0) {
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(window::PictureVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    base = nullptr;  // offsets into the buffer
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, stride, base + offsetof(window::PictureVertex, x));
  glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(window::PictureVertex, u));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(window::PictureVertex, red));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (vertex_buffer_ != 0) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void WindowBackend::on_display() {
  const int grid_width = SCREEN_COLUMNS * atlas_.cell_width;
  const int grid_height = SCREEN_ROWS * atlas_.cell_height;
  // The picture keeps its proportions in a window of another size, centred on black.
  int view_width = window_width_ > 0 ? window_width_ : grid_width;
  int view_height = window_height_ > 0 ? window_height_ : grid_height;
  if (static_cast<long>(view_width) * grid_height <= static_cast<long>(view_height) * grid_width) {
    view_height = static_cast<int>(static_cast<long>(view_width) * grid_height / grid_width);
  } else {
    view_width = static_cast<int>(static_cast<long>(view_height) * grid_width / grid_height);
  }
  const int full_width = window_width_ > 0 ? window_width_ : grid_width;
  const int full_height = window_height_ > 0 ? window_height_ : grid_height;
  const int view_left = (full_width - view_width) / 2;
  const int view_bottom = (full_height - view_height) / 2;
  const auto grid_projection = [&] {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, grid_width, grid_height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  };
  drawn_blink_visible_ = blink_visible_now();

  const std::pair window_size{full_width, full_height};
  if (copy_sub_buffer_ != nullptr && driver_buffer_size_ && *driver_buffer_size_ != window_size) {
    renew_driver_buffers();
  }
  if (prepare_offscreen_picture(grid_width, grid_height)) {
    const bool partial = change_alone_asked_ && back_buffer_valid_ && driver_buffer_size_ == window_size &&
                         view_width == grid_width && view_height == grid_height;
    change_alone_asked_ = false;
    if (partial) {
      // The back buffer still holds the last picture shown, at the same place and scale: the cells that
      // changed since are drawn into it in one go, and the rectangles around them copied into the window,
      // and nothing else. The offscreen picture catches up when it is next shown whole.
      const std::vector<int> cells = window::changed_cells(back_buffer_screen_, back_buffer_blink_visible_,
                                                           drawn_screen_, drawn_blink_visible_);
      glViewport(view_left, view_bottom, grid_width, grid_height);
      grid_projection();
      draw_vertices(window::build_cells(drawn_screen_, atlas_, drawn_blink_visible_, cells));
      back_buffer_screen_ = drawn_screen_;
      back_buffer_blink_visible_ = drawn_blink_visible_;
      present_cells(cells, view_left, view_bottom, window_size);
      return;
    }
    // Only the cells whose picture changed since the offscreen picture was last renewed are drawn into
    // it, which is then copied into the window whole.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, grid_width, grid_height);
    grid_projection();
    std::vector<int> cells;
    if (framebuffer_valid_) {
      cells = window::changed_cells(framebuffer_screen_, framebuffer_blink_visible_, drawn_screen_,
                                    drawn_blink_visible_);
    } else {
      cells.resize(drawn_screen_.cells.size());
      for (std::size_t index = 0; index < cells.size(); ++index) cells[index] = static_cast<int>(index);
    }
    draw_vertices(window::build_cells(drawn_screen_, atlas_, drawn_blink_visible_, cells));
    framebuffer_screen_ = drawn_screen_;
    framebuffer_blink_visible_ = drawn_blink_visible_;
    framebuffer_valid_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, full_width, full_height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, grid_width, grid_height, view_left, view_bottom, view_left + view_width,
                      view_bottom + view_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (driver_takes_size_) note_driver_buffer_size(full_width, full_height);
    present({0, 0}, window_size, window_size);
    back_buffer_screen_ = drawn_screen_;
    back_buffer_blink_visible_ = drawn_blink_visible_;
    return;
  }

  glViewport(0, 0, full_width, full_height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(view_left, view_bottom, view_width, view_height);
  grid_projection();
  draw_vertices(window::build_picture(drawn_screen_, atlas_, drawn_blink_visible_));
  change_alone_asked_ = false;
  back_buffer_valid_ = false;
  driver_buffer_size_.reset();
  driver_takes_size_ = true;
  glutSwapBuffers();
}

void WindowBackend::present_cells(const std::vector<int>& cells, int view_left, int view_bottom,
                                  std::pair<int, int> window_size) {
  // Row by row, the span from the first changed cell to the last; rows of the same span in a run go
  // together.
  const int grid_height = SCREEN_ROWS * atlas_.cell_height;
  std::array<int, SCREEN_ROWS> first_column{};
  std::array<int, SCREEN_ROWS> end_column{};
  first_column.fill(SCREEN_COLUMNS);
  for (const int cell : cells) {
    const auto row = static_cast<std::size_t>(cell / SCREEN_COLUMNS);
    first_column[row] = std::min(first_column[row], cell % SCREEN_COLUMNS);
    end_column[row] = std::max(end_column[row], cell % SCREEN_COLUMNS + 1);
  }
  for (int row = 0; row < SCREEN_ROWS;) {
    const auto at = static_cast<std::size_t>(row);
    if (end_column[at] == 0) {
      ++row;
      continue;
    }
    int end_row = row + 1;
    while (end_row < SCREEN_ROWS && first_column[static_cast<std::size_t>(end_row)] == first_column[at] &&
           end_column[static_cast<std::size_t>(end_row)] == end_column[at]) {
      ++end_row;
    }
    // Rows count from the top of the grid; the buffers' pixels from the bottom.
    const int left = first_column[at] * atlas_.cell_width;
    const int right = end_column[at] * atlas_.cell_width;
    const int bottom = grid_height - end_row * atlas_.cell_height;
    const int top = grid_height - row * atlas_.cell_height;
    present({view_left + left, view_bottom + bottom}, {right - left, top - bottom}, window_size);
    row = end_row;
  }
}

bool WindowBackend::window_has_size(int width, int height) {
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr) return false;
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned int actual_width = 0;
  unsigned int actual_height = 0;
  unsigned int border = 0;
  unsigned int depth = 0;
  if (XGetGeometry(display, glXGetCurrentDrawable(), &root, &x, &y, &actual_width, &actual_height, &border,
                   &depth) == 0) {
    return false;
  }
  return static_cast<int>(actual_width) == width && static_cast<int>(actual_height) == height;
}

void WindowBackend::present(std::pair<int, int> corner, std::pair<int, int> size,
                            std::pair<int, int> window_size) {
  Display* display = glXGetCurrentDisplay();
  if (copy_sub_buffer_ != nullptr && display != nullptr && driver_buffer_size_ == window_size) {
    copy_sub_buffer_(display, glXGetCurrentDrawable(), corner.first, corner.second, size.first, size.second);
    back_buffer_valid_ = true;
    return;
  }
  // The whole picture by a swap.
  renew_driver_buffers();
}

void WindowBackend::renew_driver_buffers() {
  // After a swap the back buffer's content is undefined, and the driver takes the window's size at its
  // next drawing, with buffers of that size.
  back_buffer_valid_ = false;
  driver_buffer_size_.reset();
  driver_takes_size_ = true;
  glutSwapBuffers();
}

namespace {

// Notes a change of a window's size waiting in the display's queue, leaving every event in place.
Bool note_size_change(Display*, XEvent* event, XPointer waiting) {
  if (event->type == ConfigureNotify) *reinterpret_cast<bool*>(waiting) = true;
  return False;
}

}  // namespace

void WindowBackend::note_driver_buffer_size(int width, int height) {
  driver_takes_size_ = false;
  driver_buffer_size_.reset();
  // The window's size asked of the server once the driver has taken it: when it is the size last told,
  // and no change of it came in between (each one comes as an event before the answer), the driver took
  // that size too.
  if (!window_has_size(width, height)) return;
  Display* display = glXGetCurrentDisplay();
  bool size_change_waiting = false;
  XEvent event;
  XCheckIfEvent(display, &event, note_size_change, reinterpret_cast<XPointer>(&size_change_waiting));
  if (!size_change_waiting) driver_buffer_size_ = std::pair{width, height};
}

void WindowBackend::on_reshape(int width, int height) {
  window_width_ = width;
  window_height_ = height;
  glutPostRedisplay();
}

void WindowBackend::on_key(std::optional<KeyEvent> event) {
  if (!event) return;
  {
    std::lock_guard lock(mutex_);
    pending_keys_.push_back(std::move(*event));
  }
  input_arrived_.notify_all();
}

void WindowBackend::on_close() {
  window_closed_ = true;
  input_arrived_.notify_all();
}

void WindowBackend::show(const ScreenState& screen) {
  if (shown_version_ == screen.version) return;
  shown_version_ = screen.version;
  // A change that does not show (a hidden cursor's moves) is not handed over and wakes nothing.
  if (handed_screen_ && window::shows_same(*handed_screen_, screen)) return;
  handed_screen_ = screen;
  {
    std::lock_guard lock(mutex_);
    latest_screen_ = screen;
    screen_changed_ = true;
  }
  wake_event_loop();
}

std::vector<KeyEvent> WindowBackend::take_input(int timeout_ms, const ScreenState& screen) {
  show(screen);
  const auto started = detail::IdlePacer::Clock::now();
  std::vector<KeyEvent> events;
  {
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return !pending_keys_.empty() || window_closed_.load(); };
    if (timeout_ms < 0) {
      input_arrived_.wait(lock, ready);
    } else if (timeout_ms > 0) {
      input_arrived_.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready);
    } else if (pending_keys_.empty()) {
      // A program that spins on empty polls sleeps until a key comes (or the clock's next second, when it
      // shows the time).
      switch (pacer_.poll_wait(started, screen.version)) {
        case detail::IdlePacer::Wait::none:
          break;
        case detail::IdlePacer::Wait::until_input:
          input_arrived_.wait(lock, ready);
          break;
        case detail::IdlePacer::Wait::until_next_second:
          input_arrived_.wait_for(lock,
                                  std::chrono::milliseconds(detail::IdlePacer::milliseconds_to_next_second(
                                      detail::host_local_seconds())),
                                  ready);
          break;
      }
    }
    events.assign(std::make_move_iterator(pending_keys_.begin()),
                  std::make_move_iterator(pending_keys_.end()));
    pending_keys_.clear();
  }
  // A key, or a wait that the program asked for, ends a run of spinning.
  pacer_.poll_ended(detail::IdlePacer::Clock::now(), !events.empty() || timeout_ms != 0);
  return events;
}

std::vector<KeyEvent> WindowBackend::take_input_during_work(const ScreenState& screen) {
  // What has arrived, never an idle wait: work between two of its steps must not be slowed, and its
  // polls leave the pacer alone.
  show(screen);
  std::vector<KeyEvent> events;
  {
    std::lock_guard lock(mutex_);
    events.assign(std::make_move_iterator(pending_keys_.begin()),
                  std::make_move_iterator(pending_keys_.end()));
    pending_keys_.clear();
  }
  return events;
}

double WindowBackend::now() {
  pacer_.clock_read();
  return detail::host_local_seconds();
}

void WindowBackend::pass_time(double seconds) {
  if (!(seconds > 0.0)) return;  // nothing to wait for (a NaN included)
  const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double>(std::min(seconds, LONGEST_PASS_SECONDS)));
  std::unique_lock lock(mutex_);
  // Keys go on arriving in the meantime; only closing the window cuts the wait short.
  input_arrived_.wait_for(lock, duration, [this] { return window_closed_.load(); });
}

void WindowBackend::run_shell() {
  // The shell runs in a terminal window of its own; the program waits until it is closed.
  for (const char* terminal : {"x-terminal-emulator", "xterm"}) {
    char* argv[] = {const_cast<char*>(terminal), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, terminal, nullptr, nullptr, argv, environ) != 0) continue;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that could not start its terminal at all ends at once with status 127: try the next one.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) continue;
    break;
  }
  // Keys typed into the program's window while the shell had the keyboard belong to no one.
  std::lock_guard lock(mutex_);
  pending_keys_.clear();
}

void WindowBackend::set_title(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    pending_title_ = text;
  }
  wake_event_loop();
}

bool WindowBackend::load_font(const std::string& path, int pixel_height, const std::string& options) {
  // A file named is taken as it is named, or not at all; without a name the font configuration chooses.
  const std::string file = path.empty() ? window::find_monospace_font() : path;
  const auto bytes = window::read_font_file(file);
  if (!bytes) return false;
  auto atlas = window::render_atlas(*bytes, pixel_height, window::parse_font_options(options));
  if (!atlas) return false;
  std::lock_guard lock(mutex_);
  fonts_.push_back(std::make_shared<const GlyphAtlas>(std::move(*atlas)));
  return true;
}

void WindowBackend::use_font(int handle) {
  // Handles count the fonts loaded, from 1; the console core refuses every other handle before this.
  {
    std::lock_guard lock(mutex_);
    if (handle < 1 || static_cast<std::size_t>(handle) > fonts_.size()) return;
    chosen_font_ = fonts_[static_cast<std::size_t>(handle) - 1];
  }
  wake_event_loop();
}

void WindowBackend::finish(const std::string& message) {
  program_done_ = true;
  wake_event_loop();
  if (message.empty()) return;
  std::cerr << message;
  if (message.back() != '\n') std::cerr << '\n';
  std::cerr.flush();
}

}  // namespace

std::unique_ptr<Backend> window_backend() {
  return std::make_unique<WindowBackend>();
}

}  // namespace console
