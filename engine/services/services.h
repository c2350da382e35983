#pragma once
// Platform services the game asks for: internet reachability, outside links,
// quitting, analytics, remote configuration, work off the main thread. Each is a small interface with the real implementation and a
// scriptable one; the engine starts with the scriptable ones, and the window
// front-end swaps in the real ones.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads.h"
#include "engine/time/clock.h"
#include "engine/services/analytics.h"
#include "engine/services/background.h"
#include "engine/services/remote_config.h"

namespace engine {

class World;

enum class Reachability { NotReachable, CarrierData, LocalNetwork };

class NetworkStatus {
 public:
  virtual ~NetworkStatus() = default;
  virtual Reachability reachability() = 0;
};

// Scripted reachability: whatever the test or the script last set.
class FixedNetworkStatus : public NetworkStatus {
 public:
  explicit FixedNetworkStatus(Reachability r = Reachability::LocalNetwork) : value(r) {}
  Reachability reachability() override { return value; }
  Reachability value;
};

// The machine's own network interfaces.
class SystemNetworkStatus : public NetworkStatus {
 public:
  Reachability reachability() override;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens an address that has already been checked to be http or https;
  // false when the opener could not be started.
  virtual bool open(const std::string& url) = 0;
};

// Opens links with the desktop's opener (xdg-open).
class DesktopLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override;
};

// Records the links instead of opening them (headless runs, tests).
class RecordingLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// A local date and time with its parts.
struct LocalDateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

// Whether the parts name a real moment (years 1 to 9999, 31 April refused).
bool isValidDateTime(const LocalDateTime& d);
// Whole milliseconds since 0001-01-01T00:00:00 on the proleptic Gregorian
// calendar; the parts must be valid.
int64_t millisecondsSinceYear1(const LocalDateTime& d);
// The inverse, for 0 up to the end of year 9999.
LocalDateTime fromMillisecondsSinceYear1(int64_t ms);

// The local wall clock. The scripted one starts where it is set and then
// advances with real (unscaled) game time, so scripted runs replay.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime now() = 0;
};

class SystemWallClock : public WallClock {
 public:
  LocalDateTime now() override;
};

class ScriptedWallClock : public WallClock {
 public:
  // Reads `base` now and follows `clock`'s real time from here on; the
  // clock must outlive this wall clock.
  void set(LocalDateTime base, const Clock& clock) {
    base_ = base;
    clock_ = &clock;
    at_ = clock.unscaledUnits();
  }
  LocalDateTime now() override;

 private:
  LocalDateTime base_;
  const Clock* clock_ = nullptr;
  int64_t at_ = 0;
};

// Parses "YYYY-MM-DDTHH:MM:SS" with an optional fraction of a second
// (".9", ".250"); false for anything else or a date that does not exist.
bool parseDateTime(const std::string& text, LocalDateTime& out);

// Only http and https addresses with a host, no user info, and nothing but
// the characters RFC 3986 allows; a host may be a bracketed IPv6 address.
bool isWebAddress(const std::string& url);
// Opens an outside link through the opener of `world`'s services, or writes
// an error line and opens nothing when the address is empty or not http(s).
void openLink(World& world, const std::string& url);

struct Services {
  Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  // First, so that it goes last: it waits for the workers still running.
  std::unique_ptr<Workers> workers;
  std::unique_ptr<NetworkStatus> network;
  std::unique_ptr<AdService> ads;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<WallClock> wallClock;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<RemoteConfigService> remoteConfig;
  bool quitRequested = false;
  // An index into the quality table of kQualityLevels entries (0 lowest).
  static constexpr int kQualityLevels = 6;
  int qualityLevel = 3;
  // Levels beyond the table are held at its ends.
  void setQualityLevel(int level) { qualityLevel = level < 0 ? 0 : level >= kQualityLevels ? kQualityLevels - 1 : level; }
};

}  // namespace engine
