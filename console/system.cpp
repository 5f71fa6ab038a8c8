// Speaker, SystemMemory and Process: the beep, the free-memory figures and the process's command line,
// environment and end.
#include "console/system.h"

#include <cctype>
#include <string>

#include "console/ascii.h"
#include "console/internal/keyboard_model.h"
#include "console/internal/open_files.h"
#include "console/internal/run_state.h"
#include "console/text_console.h"

namespace console {

namespace {

constexpr std::int32_t TEXT_SPACE = 65536;
// The memory a DOS program has free beyond its text space, as free_memory reports it.
constexpr std::int32_t OTHER_FREE_MEMORY = 262144;

std::int32_t text_bytes = 0;

}  // namespace

namespace detail {

void reset_system_state() {
  text_bytes = 0;
}

}  // namespace detail

void Speaker::beep() {
  detail::check_stop();
  detail::backend().beep();
}

std::int32_t SystemMemory::free_string_space() {
  detail::check_stop();
  // The programs' texts never hold more than the space; the figure does not go below 0.
  return text_bytes >= TEXT_SPACE ? 0 : TEXT_SPACE - text_bytes;
}

std::int32_t SystemMemory::free_memory() {
  return OTHER_FREE_MEMORY + free_string_space();
}

void SystemMemory::set_text_bytes(std::int32_t bytes) {
  text_bytes = bytes < 0 ? 0 : bytes;
}

std::string Process::command_tail() {
  detail::check_stop();
  std::string tail;
  for (const std::string& argument : detail::arguments()) {
    if (!tail.empty()) tail += ' ';
    tail += argument;
  }
  tail = ascii_upper(tail);
  const std::size_t first = tail.find_first_not_of(' ');
  return first == std::string::npos ? std::string{} : tail.substr(first);
}

std::string Process::environment_variable(const std::string& name) {
  detail::check_stop();
  return detail::environment(name);
}

void Process::end(EndKind kind) {
  detail::close_all_files_quietly();
  if (kind == EndKind::after_error && flavour() == Flavour::windows) {
    // The window would vanish with the error on it: it stays until a key is pressed.
    TextConsole::locate(SCREEN_ROWS, 1);
    TextConsole::print("Press any key to continue");
    detail::wait_key();
  }
  throw ProgramEnd{};
}

}  // namespace console
