// SystemClock: the date, the time and the waits, all on the backend's clock (the headless backend's
// clock is virtual, so its waits cost no real time); the host's local clock that the other backends
// tell; the clock's text form.
#include "console/internal/clock.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/internal/keyboard_model.h"
#include "console/internal/run_state.h"
#include "console/internal/screen_model.h"
#include "console/system.h"

namespace console {

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
// A wait counts as over this close to its end, so that the rounding of clock readings cannot keep it
// going for ever.
constexpr double WAIT_TOLERANCE = 1e-9;

struct CivilTime {
  int year, month, day, hour, minute, second;
};

// The calendar date and the time of day of a count of seconds since 1970-01-01 00:00:00.
CivilTime civil_time_of(double seconds_since_epoch) {
  const double whole = std::floor(seconds_since_epoch);
  const auto total = static_cast<std::int64_t>(whole);
  std::int64_t days = total / 86400;
  std::int64_t second_of_day = total % 86400;
  if (second_of_day < 0) {
    second_of_day += 86400;
    --days;
  }
  // Days to a proleptic Gregorian date (the civil-from-days algorithm).
  const std::int64_t shifted = days + 719468;
  const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const std::int64_t day_of_era = shifted - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_index = (5 * day_of_year + 2) / 153;
  const std::int64_t day = day_of_year - (153 * month_index + 2) / 5 + 1;
  const std::int64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year),
          static_cast<int>(month),
          static_cast<int>(day),
          static_cast<int>(second_of_day / 3600),
          static_cast<int>(second_of_day / 60 % 60),
          static_cast<int>(second_of_day % 60)};
}

double clock_now() {
  return detail::backend().now();
}

double seconds_of_day(double now) {
  const double seconds = std::fmod(now, SECONDS_PER_DAY);
  return seconds < 0 ? seconds + SECONDS_PER_DAY : seconds;
}

}  // namespace

namespace detail {

double host_local_seconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return static_cast<double>(now.tv_sec) + static_cast<double>(local.tm_gmtoff) +
         static_cast<double>(now.tv_nsec) / 1e9;
}

std::string clock_text(double seconds_since_epoch, bool with_milliseconds) {
  // Whole microseconds first, so that a reading such as 12:00:00.3 is not shown as .299.
  const auto microseconds = static_cast<std::int64_t>(std::llround(seconds_since_epoch * 1e6));
  std::int64_t whole_seconds = microseconds / 1000000;
  std::int64_t fraction = microseconds % 1000000;
  if (fraction < 0) {
    fraction += 1000000;
    --whole_seconds;
  }
  const CivilTime time = civil_time_of(static_cast<double>(whole_seconds));
  char text[40];
  if (with_milliseconds) {
    const int milliseconds = static_cast<int>(fraction / 1000);
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, milliseconds);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
  }
  return text;
}

std::optional<double> parse_clock_text(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                  &end) != 6) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
      hour < 0 || minute < 0 || second < 0) {
    return std::nullopt;
  }
  // Days from a proleptic Gregorian date (the days-from-civil algorithm).
  const std::int64_t shifted_year = month <= 2 ? year - 1 : year;
  const std::int64_t era = (shifted_year >= 0 ? shifted_year : shifted_year - 399) / 400;
  const std::int64_t year_of_era = shifted_year - era * 400;
  const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  const std::int64_t days = era * 146097 + day_of_era - 719468;
  const double seconds = static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
  // A day that the month does not have (31 April) is refused rather than carried into the next month.
  const CivilTime check = civil_time_of(seconds);
  if (check.day != day || check.month != month) return std::nullopt;
  return seconds;
}

}  // namespace detail

std::string SystemClock::date_text() {
  detail::check_stop();
  const CivilTime time = civil_time_of(clock_now());
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.month, time.day, time.year % 10000);
  return text;
}

std::string SystemClock::time_text() {
  detail::check_stop();
  const CivilTime time = civil_time_of(clock_now());
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return text;
}

CellValue SystemClock::seconds_since_midnight() {
  detail::check_stop();
  // Below 86,400: well inside the single range.
  return static_cast<CellValue>(seconds_of_day(clock_now()));
}

void SystemClock::delay(double seconds) {
  detail::check_stop();
  if (!(seconds > 0)) return;
  Backend& backend = detail::backend();
  backend.show(detail::screen_state());
  const double start = seconds_of_day(clock_now());
  for (;;) {
    double elapsed = seconds_of_day(clock_now()) - start;
    // A reading below the start: the clock passed midnight.
    if (elapsed < 0) elapsed += SECONDS_PER_DAY;
    if (elapsed >= seconds - WAIT_TOLERANCE) return;
    backend.pass_time(seconds - elapsed);
    detail::check_stop();
  }
}

void SystemClock::sleep(int seconds) {
  detail::check_stop();
  if (seconds <= 0) return;
  detail::wait_for_key(seconds);
}

}  // namespace console
