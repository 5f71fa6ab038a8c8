// celora64_benchmark: the figures of celora64, each beside its peer measured in the same run, as medians
// of rounds taken in turns, with their ratios (a program run by hand, not a test):
//   - wall time per redraw of a screen holding 160 numbers with its scratch-file round trips (headless),
//     beside 160 bare create, write, close, open, read, close, delete round trips of that file in the
//     same folder;
//   - on a private X server (Xvfb): the CPU of all threads per key press, the pictures drawn for a key
//     that changes nothing visible, and the CPU and wake-ups of 10 seconds' wait for a key, beside a bare
//     FreeGLUT program that draws the same picture on every key.
// The program runs in this process (its pictures are counted at the swap, and at each rectangle copied
// when it shows only what changed); the keys come from another thread through the X server's test
// extension. Usage: celora64_benchmark [rounds]   (5 when not given)
#include <GL/glew.h>
// GLEW's header comes first.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <sys/syscall.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "celora/benchmark_support.h"
#include "celora/state.h"
#include "console/console.h"
#include "console/run.h"
#include "console/window/glyph_atlas.h"
#include "console/window/screen_picture.h"
#include "console/window/window.h"

namespace {

std::atomic<long long> swaps{0};
std::atomic<long long> copies{0};  // calls of the partial copy

}  // namespace

// Every picture the toolkit shows ends in a swap: counted here, then passed on.
extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  using Swap = void (*)(Display*, GLXDrawable);
  static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  ++swaps;
  if (next != nullptr) next(display, drawable);
}

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubBuffer driver_copy_sub_buffer = nullptr;

// A rectangle of a picture copied from the back buffer into the window: counted beside the swaps.
void counted_copy_sub_buffer(Display* display, GLXDrawable drawable, int x, int y, int width, int height) {
  ++copies;
  driver_copy_sub_buffer(display, drawable, x, y, width, height);
}

}  // namespace

// The window asks the driver for its partial copy by name: it is handed the counting one.
extern "C" __GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name) {
  using GetProcAddress = __GLXextFuncPtr (*)(const GLubyte*);
  static const auto next = reinterpret_cast<GetProcAddress>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
  if (next == nullptr) return nullptr;
  const __GLXextFuncPtr found = next(name);
  if (found == nullptr || std::strcmp(reinterpret_cast<const char*>(name), "glXCopySubBufferMESA") != 0) {
    return found;
  }
  driver_copy_sub_buffer = reinterpret_cast<CopySubBuffer>(found);
  return reinterpret_cast<__GLXextFuncPtr>(counted_copy_sub_buffer);
}

namespace {

using namespace celora::benchmark;
namespace fs = std::filesystem;

constexpr int REDRAWS_PER_ROUND = 20;
constexpr double IDLE_SECONDS = 10;
constexpr int KEYS_PER_ROUND = 10;
constexpr auto AFTER_KEY = std::chrono::milliseconds(500);

// --- Redraw --------------------------------------------------------------------------------------

// 160 round trips of the scratch file by the host's own calls, the file made new each time.
void bare_round_trips(const fs::path& file) {
  char line[32];
  for (int number = 0; number < 160; ++number) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || write(fd, "  1234.50\r\n", 11) != 11) std::abort();
    close(fd);
    fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || read(fd, line, sizeof line) != 11) std::abort();
    close(fd);
    unlink(file.c_str());
  }
}

void measure_redraws(int rounds) {
  std::vector<double> ours;
  std::vector<double> bare;
  const fs::path folder = fs::temp_directory_path() / ("celora64-benchmark-" + std::to_string(getpid()));
  fs::create_directories(folder);
  console::HeadlessOptions options;
  options.directory = folder.string();
  console::run_headless(
      [&] {
        celora::reset_program_state();
        celora::fill_fraction_tolerance();
        fill_visible_cells();
        celora::redraw();
        for (int round = 0; round < rounds; ++round) {
          auto start = std::chrono::steady_clock::now();
          for (int redraw = 0; redraw < REDRAWS_PER_ROUND; ++redraw) celora::redraw();
          ours.push_back(seconds_since(start) / REDRAWS_PER_ROUND);
          start = std::chrono::steady_clock::now();
          for (int redraw = 0; redraw < REDRAWS_PER_ROUND; ++redraw) bare_round_trips(folder / "BARE.$$$");
          bare.push_back(seconds_since(start) / REDRAWS_PER_ROUND);
        }
      },
      console::Flavour::windows, options);
  fs::remove_all(folder);
  print_figure("wall per redraw of 160 numbers, scratch-file round trips", median(ours) * 1e3, "ms",
               "160 bare create..delete round trips", median(bare) * 1e3, "<= 1.5x");
}

// --- The window ----------------------------------------------------------------------------------

pid_t thread_id() {
  return static_cast<pid_t>(syscall(SYS_gettid));
}

// Starts a private X server and makes it this process's display.
pid_t start_x_server() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t server = fork();
  if (server == 0) {
    close(pipe_ends[0]);
    const std::string fd_text = std::to_string(pipe_ends[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_ends[1]);
  const std::string number = drain(pipe_ends[0], 10000);
  close(pipe_ends[0]);
  const std::string name = ":" + number.substr(0, number.find('\n'));
  setenv("DISPLAY", name.c_str(), 1);
  return server;
}

// Presses and releases a key in the window under the pointer.
void tap(Display* display, KeySym symbol) {
  const KeyCode code = XKeysymToKeycode(display, symbol);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  XFlush(display);
}

struct WindowFigures {
  std::vector<double> cpu_per_key;
  std::vector<double> swaps_per_still_key;
  std::vector<double> idle_cpu;
  std::vector<double> idle_wakeups;
};

// Measures a program's window in process `pid` (leaving the thread `sender` out), keys from `display`.
void measure_window(Display* display, pid_t pid, const std::vector<pid_t>& left_out, bool count_swaps,
                    WindowFigures& figures) {
  XTestFakeMotionEvent(display, 0, 200, 200, 0);
  XFlush(display);
  std::this_thread::sleep_for(AFTER_KEY);
  ThreadFigures before = process_figures(pid, left_out);
  for (int key = 0; key < KEYS_PER_ROUND; ++key) {
    tap(display, key % 2 == 0 ? XK_Right : XK_Left);
    std::this_thread::sleep_for(AFTER_KEY);
  }
  ThreadFigures after = process_figures(pid, left_out);
  figures.cpu_per_key.push_back((after.cpu_seconds - before.cpu_seconds) / KEYS_PER_ROUND);
  if (count_swaps) {
    const long long swaps_before = swaps.load() + copies.load();
    for (int key = 0; key < KEYS_PER_ROUND; ++key) {
      tap(display, XK_x);  // empties the empty clipboard: the same screen again
      std::this_thread::sleep_for(AFTER_KEY);
    }
    figures.swaps_per_still_key.push_back(static_cast<double>(swaps.load() + copies.load() - swaps_before) /
                                          KEYS_PER_ROUND);
  }
  before = process_figures(pid, left_out);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_SECONDS));
  after = process_figures(pid, left_out);
  const double seconds = seconds_since(start);
  figures.idle_cpu.push_back(100.0 * (after.cpu_seconds - before.cpu_seconds) / seconds);
  figures.idle_wakeups.push_back(static_cast<double>(after.runs - before.runs) / seconds);
}

// The peer: a bare FreeGLUT program that draws the same picture (the screen of a grid) at every key.
console::window::GlyphAtlas peer_atlas;
console::ScreenState peer_screen;

void peer_display() {
  const int width = console::SCREEN_COLUMNS * peer_atlas.cell_width;
  const int height = console::SCREEN_ROWS * peer_atlas.cell_height;
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
  const std::vector<console::window::PictureVertex> vertices =
      console::window::build_picture(peer_screen, peer_atlas, true);
  const auto stride = static_cast<GLsizei>(sizeof(console::window::PictureVertex));
  const char* base = reinterpret_cast<const char*>(vertices.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, stride, base + offsetof(console::window::PictureVertex, x));
  glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(console::window::PictureVertex, u));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(console::window::PictureVertex, red));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glutSwapBuffers();
}

int glut_peer() {
  const auto bytes = console::window::read_font_file(console::window::find_monospace_font());
  auto atlas = bytes ? console::window::render_atlas(*bytes, 20, console::window::parse_font_options("bold"))
                     : std::nullopt;
  peer_atlas = atlas ? *atlas : console::window::fontless_atlas();
  for (int row = 1; row <= console::SCREEN_ROWS; ++row) {
    for (int column = 1; column <= console::SCREEN_COLUMNS; ++column) {
      peer_screen.at(row, column) = {
          static_cast<std::uint8_t>(row == 2 || column <= 5 ? '0' + column % 10 : ' '),
          static_cast<console::TextAttribute>(row == 2 || column <= 5 ? 0x70 : 0x07)};
    }
  }
  int argc = 1;
  char name[] = "glut_peer";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(console::SCREEN_COLUMNS * peer_atlas.cell_width,
                     console::SCREEN_ROWS * peer_atlas.cell_height);
  glutCreateWindow("peer");
  glewInit();
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, peer_atlas.width, peer_atlas.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               peer_atlas.coverage.data());
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glutDisplayFunc(peer_display);
  glutSpecialFunc([](int, int, int) { glutPostRedisplay(); });
  glutKeyboardFunc([](unsigned char, int, int) { glutPostRedisplay(); });
  glutMainLoop();
  return 0;
}

int run(int rounds, const char* self) {
  std::printf("celora64: %d rounds, medians; Xvfb, software OpenGL\n", rounds);
  measure_redraws(rounds);

  const pid_t server = start_x_server();
  const fs::path folder = fs::temp_directory_path() / ("celora64-window-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);
  WindowFigures ours;
  WindowFigures peer;
  std::thread sender([&] {
    Display* display = nullptr;
    for (int attempt = 0; attempt < 100 && display == nullptr; ++attempt) {
      display = XOpenDisplay(nullptr);
      if (display == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (display == nullptr) std::_Exit(1);
    const pid_t sender_thread = thread_id();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    XTestFakeMotionEvent(display, 0, 200, 200, 0);
    tap(display, XK_space);  // past the message of the missing settings file
    std::this_thread::sleep_for(AFTER_KEY);
    for (int round = 0; round < rounds; ++round) {
      measure_window(display, getpid(), {sender_thread}, true, ours);
      const pid_t child = fork();
      if (child == 0) {
        execl(self, self, "--peer-glut", static_cast<char*>(nullptr));
        _exit(127);
      }
      std::this_thread::sleep_for(std::chrono::seconds(2));
      measure_window(display, child, {}, false, peer);
      end_child(child);
      std::this_thread::sleep_for(AFTER_KEY);
    }
    print_figure("CPU per key press (all threads)", median(ours.cpu_per_key) * 1e3, "ms",
                 "a bare FreeGLUT program drawing the same picture", median(peer.cpu_per_key) * 1e3,
                 "<= 2 ms");
    print_figure("pictures drawn for a key that changes nothing visible", median(ours.swaps_per_still_key),
                 "", "-", 0, "no render");
    print_figure("idle, waiting 10 s for a key: CPU", median(ours.idle_cpu), "%", "bare FreeGLUT program",
                 median(peer.idle_cpu), "<= 0.03 %");
    print_figure("idle, waiting 10 s for a key: wake-ups", median(ours.idle_wakeups), "/s",
                 "bare FreeGLUT program", median(peer.idle_wakeups), "-");
    XCloseDisplay(display);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    end_child(server);
    std::_Exit(0);
  });
  console::RunOptions options;
  options.flavour = console::Flavour::windows;
  options.program_name = "celora64";
  options.interactive_backend = console::window_backend;
  console::run_program(celora::start_up, options);
  sender.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--peer-glut") == 0) return glut_peer();
  const std::optional<int> rounds = rounds_argument(argc, argv, "celora64_benchmark");
  if (!rounds) return 2;
  const std::string self = own_path();
  if (self.empty()) return 1;
  unsetenv("CONSOLE_KEYS");
  unsetenv("SYSTEMROOT");
  return run(*rounds, self.c_str());
}
