// The flavour, the statement register and the run's folder and environment.
#include "console/session.h"

#include <cstdlib>
#include <filesystem>

namespace console {

namespace {
Flavour current_flavour = Flavour::dos;
// Keeps its value until the next set_place, so a statement that sets none reports the place of an
// earlier one.
int statement_place = 0;
}  // namespace

Flavour flavour() { return current_flavour; }
bool is_dos() { return current_flavour == Flavour::dos; }

void set_place(int place) { statement_place = place; }
int current_place() { return statement_place; }

// The place is copied at the throw: after set_place(12690), raise(62) throws {62, 12690}, and
// later set_place calls leave that error unchanged.
void RunError::raise(int number) { throw RunError{number, statement_place}; }

namespace detail {

void set_flavour(Flavour flavour) { current_flavour = flavour; }

std::string current_directory() { return std::filesystem::current_path().string(); }

std::string environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // A null pointer cannot initialise a std::string, so an unset variable reads as empty, just like
  // one set to nothing.
  return value == nullptr ? std::string{} : std::string{value};
}

}  // namespace detail
}  // namespace console
