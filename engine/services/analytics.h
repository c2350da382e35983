#pragma once
// Our own analytics service. Events are appended as JSON lines
//   {"name": "level_up", "parameter": "level", "value": 2, "time": 12.5}
// (time: real seconds since launch) to the events file, by a writer thread:
// raising an event only queues it, so a caller never waits on the disk. With
// no file set, events are kept nowhere (the game also logs each one).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class Log;

enum class AnalyticsStatus { Available, UnavailableCannotWrite };
const char* analyticsStatusName(AnalyticsStatus status);

// The service's default application object: what a started service knows.
struct AnalyticsApp {
  std::string file;
};

class AnalyticsService {
 public:
  AnalyticsService() = default;
  // Writes what is queued, then ends its threads.
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // Where writing errors go.
  void setLog(Log* log) {
    std::lock_guard lock(mutex_);
    log_ = log;
  }
  // Before the log goes: waits for the checks (their continuations may
  // write to it) and writes no more to it.
  void detachLog();
  // Events go to this file from now on; empty: nowhere.
  void setFile(std::string path);
  std::string file() const;

  // The dependency check: tests on a worker thread that events can be kept,
  // then runs `continuation(status)` on that same thread.
  void checkDependencies(std::function<void(AnalyticsStatus)> continuation);
  // Made on first use; safe from any thread.
  std::shared_ptr<AnalyticsApp> defaultApp();

  // Queues one event. `parameter` empty: an event without a parameter.
  void logEvent(std::string_view name, std::string_view parameter, std::optional<int64_t> value, double timeSeconds);
  // Waits until every event queued so far is written (tests, the end of a run).
  void flush();

 private:
  struct Event {
    std::string name;
    std::string parameter;
    std::optional<int64_t> value;
    double time;
  };
  void writerLoop();
  void startWriterLocked();

  Log* log_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::string file_;
  std::vector<Event> queue_;
  uint64_t queued_ = 0;   // events queued so far
  uint64_t done_ = 0;     // of which written (or dropped)
  bool flushWanted_ = false;
  bool stopping_ = false;
  bool reportedWriteError_ = false;
  std::thread writer_;
  std::vector<std::thread> checks_;
  std::shared_ptr<AnalyticsApp> app_;
};

}  // namespace engine
