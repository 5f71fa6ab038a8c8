// The rest of the machine as the programs see it: the command interpreter, the clock, the speaker,
// free memory and the process itself.
#pragma once

#include <cstdint>
#include <string>

#include "console/types.h"

namespace console {

class CommandShell {
 public:
  // An empty line runs the user's interactive shell until it is left; any other line is run by the
  // built-in interpreter. The caller draws its screen anew afterwards.
  static void run(const std::string& command_line);
};

class SystemClock {
 public:
  static std::string date_text();  // "MM-DD-YYYY"
  static std::string time_text();  // "HH:MM:SS"
  static CellValue seconds_since_midnight();
  // Waits at least the given time without reading keys, never past midnight's wrap.
  static void delay(double seconds);
  // Waits the given whole seconds; a key ends the wait early (the key stays in the buffer).
  static void sleep(int seconds);
};

class Speaker {
 public:
  static void beep();
};

class SystemMemory {
 public:
  static std::int32_t free_string_space();
  static std::int32_t free_memory();
  // The bytes of text the program holds, which free_string_space subtracts from its 65,536.
  static void set_text_bytes(std::int32_t bytes);
};

// How a program ends: at the user's wish, or after a fatal failure (the window build then asks for a key).
enum class EndKind { quit, after_error };

class Process {
 public:
  static std::string command_tail();
  static std::string environment_variable(const std::string& name);
  // Closes all files, restores the screen and ends the program; does not return.
  [[noreturn]] static void end(EndKind kind = EndKind::quit);
};

}  // namespace console
