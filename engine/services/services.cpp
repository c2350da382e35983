/*
 * Builds the default set of services and converts between calendar dates and one running count of
 * milliseconds. Validation, both conversions and the scripted clock rest on the same pair of
 * day-number functions, so they agree on leap years. The conversion to milliseconds does not check
 * its input, so parseDateTime validates a date before handing it out.
 */
#include "engine/services/services.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/time/clock.h"

namespace engine {

// The remote configuration needs *workers, which exists by then because members are initialised in
// declaration order. Its connection test reads network at each call, so it follows a later
// replacement of that service.
Services::Services()
    : workers(std::make_unique<Workers>()),
      network(std::make_unique<FixedNetworkStatus>()),
      ads(std::make_unique<AdService>([] {
        const char* error = std::getenv("ROOSTER_AD_STARTUP_ERROR");
        return std::string(error ? error : "");
      }())),
      links(std::make_unique<RecordingLinkOpener>()),
      wallClock(std::make_unique<SystemWallClock>()),
      analytics(std::make_unique<AnalyticsService>()),
      remoteConfig(std::make_unique<RemoteConfigService>(
          *workers, [this] { return network && network->reachability() != Reachability::NotReachable; })) {}

namespace {
// Days since 1970-01-01 of a civil date, and back (Gregorian, any year).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, era
  // 4, year 369 of the era and day 306; 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Subtracting 146096 first makes the truncating division round down for negative day numbers.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
const int64_t kYear1Days = daysFromCivil(1, 1, 1);
constexpr int64_t kMsPerDay = 86'400'000;
}  // namespace

bool isValidDateTime(const LocalDateTime& d) {
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.hour < 0 || d.hour > 23 ||
      d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59 || d.millisecond < 0 || d.millisecond > 999)
    return false;
  int y = 0, m = 0, day = 0;
  // A day that does not exist rolls over: 31 April comes back as 1 May and the parts differ. This
  // also refuses days above 31, which the range test lets through.
  civilFromDays(daysFromCivil(d.year, d.month, d.day), y, m, day);
  return day == d.day && m == d.month;  // 31 April and the like
}

int64_t millisecondsSinceYear1(const LocalDateTime& d) {
  const int64_t days = daysFromCivil(d.year, d.month, d.day) - kYear1Days;
  return days * kMsPerDay + ((d.hour * 60 + d.minute) * 60 + d.second) * int64_t{1000} + d.millisecond;
}

LocalDateTime fromMillisecondsSinceYear1(int64_t ms) {
  int64_t days = ms / kMsPerDay, rest = ms % kMsPerDay;
  // Division truncates toward zero, so -1 ms first gives day 0 with rest -1; this turns it into
  // day -1 with rest 86,399,999.
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  LocalDateTime d;
  civilFromDays(days + kYear1Days, d.year, d.month, d.day);
  d.millisecond = static_cast<int>(rest % 1000);
  rest /= 1000;
  d.second = static_cast<int>(rest % 60);
  d.minute = static_cast<int>(rest / 60 % 60);
  d.hour = static_cast<int>(rest / 3600);
  return d;
}

LocalDateTime SystemWallClock::now() {
  std::timespec ts{};
  std::timespec_get(&ts, TIME_UTC);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,     local.tm_hour,
          local.tm_min,         local.tm_sec,     static_cast<int>(ts.tv_nsec / 1'000'000)};
}

LocalDateTime ScriptedWallClock::now() {
  int64_t elapsedMs = 0;
  // Elapsed time is worked out from the total, so rounding does not build up: 1 tick gives 16 ms
  // and 90 ticks give 1500 ms. Before set is called, the time stays at the default base.
  if (clock_) elapsedMs = (clock_->unscaledUnits() - at_) * 1000 / Clock::kUnitsPerSecond;
  return fromMillisecondsSinceYear1(millisecondsSinceYear1(base_) + elapsedMs);
}

bool parseDateTime(const std::string& text, LocalDateTime& out) {
  LocalDateTime d;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                  &d.second, &used) != 6 || used != 19)
    return false;
  size_t i = static_cast<size_t>(used);
  if (i < text.size()) {
    if (text[i] != '.' || i + 1 == text.size()) return false;
    // Each digit is worth a tenth of the one before, so ".25" adds 200 and 50. After three digits
    // the scale is 0, and a fourth is refused.
    int scale = 100;
    for (++i; i < text.size(); ++i, scale /= 10) {
      if (text[i] < '0' || text[i] > '9' || scale == 0) return false;
      d.millisecond += (text[i] - '0') * scale;
    }
  }
  if (!isValidDateTime(d)) return false;
  // Written only on success; a refused text leaves the caller's value untouched.
  out = d;
  return true;
}

}  // namespace engine
