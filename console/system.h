// The rest of the machine as the programs see it: the speaker, free memory and the process itself
// (system.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "console/types.h"

namespace console {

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
