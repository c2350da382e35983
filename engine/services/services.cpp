#include "engine/services/services.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/time/clock.h"

namespace engine {

Services::Services()
    : network(std::make_unique<FixedNetworkStatus>()),
      ads(std::make_unique<AdService>([] {
        const char* error = std::getenv("ROOSTER_AD_STARTUP_ERROR");
        return std::string(error ? error : "");
      }())),
      links(std::make_unique<RecordingLinkOpener>()),
      wallClock(std::make_unique<SystemWallClock>()) {}

namespace {
LocalDateTime fromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
std::tm toTm(const LocalDateTime& d) {
  std::tm t{};
  t.tm_year = d.year - 1900;
  t.tm_mon = d.month - 1;
  t.tm_mday = d.day;
  t.tm_hour = d.hour;
  t.tm_min = d.minute;
  t.tm_sec = d.second;
  return t;
}
}  // namespace

LocalDateTime SystemWallClock::now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return fromTm(local);
}

LocalDateTime ScriptedWallClock::now() {
  int64_t elapsed = 0;
  if (clock_) elapsed = (clock_->unscaledUnits() - at_) / Clock::kUnitsPerSecond;
  // Calendar arithmetic in UTC terms: the scripted clock has no time zone.
  std::tm t = toTm(base_);
  std::time_t s = timegm(&t) + static_cast<std::time_t>(elapsed);
  std::tm out{};
  gmtime_r(&s, &out);
  return fromTm(out);
}

bool parseDateTime(const std::string& text, LocalDateTime& out) {
  LocalDateTime d;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                  &d.second, &tail) != 6)
    return false;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 ||
      d.second < 0 || d.second > 59 || d.year < 1)
    return false;
  std::tm t = toTm(d);
  std::time_t s = timegm(&t);
  std::tm back{};
  gmtime_r(&s, &back);
  if (back.tm_mday != d.day || back.tm_mon != d.month - 1) return false;  // 31 April and the like
  out = d;
  return true;
}

}  // namespace engine
