// The state of one run that the parts of the console core share: the flavour, the statement register,
// the run's folder and environment, and the backend. Not for programs.
#pragma once

#include <string>

#include "console/backend.h"
#include "console/types.h"

namespace console::detail {

void set_flavour(Flavour flavour);

// The folder in which names without a path are resolved (the process's current folder unless a
// headless run in process names another). Raises 76 when the process's folder was removed.
std::string current_directory();
// The folder as it was last named, for a listing of a folder that was removed since.
std::string former_current_directory();
// The run's environment: the process environment, or the one a headless run in process was given.
std::string environment(const std::string& name);

// The backend of the running program. Only valid while a program runs.
Backend& backend();

// Closes every open file without raising (the end of a run).
void close_all_files_quietly();

}  // namespace console::detail
