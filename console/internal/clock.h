// The clock as the core and the backends see it (clock.cpp): the host's local time, which the
// terminal and window backends (and the idle backend outside a run) tell, and the clock's text form
// that the headless interface reads and writes. Not for programs.
#pragma once

#include <optional>
#include <string>

namespace console::detail {

// The host's local time now: seconds since 1970-01-01 00:00:00 local time, with fractions.
double host_local_seconds();

// A clock reading as "YYYY-MM-DD HH:MM:SS", with ".mmm" (milliseconds, cut) when asked for.
std::string clock_text(double seconds_since_epoch, bool with_milliseconds);
// "YYYY-MM-DD HH:MM:SS" as seconds since 1970-01-01 00:00:00; nothing for a text of another form or
// a date that does not exist.
std::optional<double> parse_clock_text(const std::string& text);

}  // namespace console::detail
