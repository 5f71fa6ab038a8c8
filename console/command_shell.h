// The command interpreter: the user's own shell, or the few commands the programs issue (command_shell.cpp).
#pragma once

#include <string>

namespace console {

class CommandShell {
 public:
  // An empty line runs the user's interactive shell until it is left; any other line is run by the
  // built-in interpreter. The caller draws its screen anew afterwards.
  static void run(const std::string& command_line);
};

}  // namespace console
