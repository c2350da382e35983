/*
 * Queues events under one mutex and has a single writer thread append them to a file in batches.
 * The counters queued_ and done_ tie the two sides together: flush notes queued_ and waits until
 * done_ reaches it. Dependency checks run on threads of their own, which are kept in checks_ and
 * joined by detachLog or the destructor.
 */
#include "engine/services/analytics.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace engine {

const char* analyticsStatusName(AnalyticsStatus status) {
  switch (status) {
    case AnalyticsStatus::Available: return "available";
    case AnalyticsStatus::UnavailableCannotWrite: return "unavailable (the events file cannot be written)";
  }
  return "unknown";
}

AnalyticsService::~AnalyticsService() {
  {
    // Set under the lock, so the writer cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  for (auto& t : checks_) t.join();
}

void AnalyticsService::detachLog() {
  std::vector<std::thread> checks;
  {
    std::lock_guard lock(mutex_);
    checks.swap(checks_);
  }
  // Joined without the lock: a continuation may call a method that takes mutex_, and would then
  // never end.
  for (auto& t : checks) t.join();
  setLog(nullptr);
}

void AnalyticsService::setFile(std::string path) {
  // The writer reads file_ when it takes a batch, so what is already queued must be written before
  // the path changes.
  flush();
  std::lock_guard lock(mutex_);
  file_ = std::move(path);
  reportedWriteError_ = false;
}

std::string AnalyticsService::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

void AnalyticsService::checkDependencies(std::function<void(AnalyticsStatus)> continuation) {
  // Read before locking, because file() takes the same non-recursive mutex.
  std::string path = file();
  std::lock_guard lock(mutex_);
  checks_.emplace_back([path, continuation = std::move(continuation)] {
    AnalyticsStatus status = AnalyticsStatus::Available;
    if (!path.empty()) {
      // Append mode tests for writing without harming existing content; it creates the file if it
      // is absent.
      std::FILE* f = std::fopen(path.c_str(), "a");
      if (f) std::fclose(f);
      else status = AnalyticsStatus::UnavailableCannotWrite;
    }
    continuation(status);
  });
}

std::shared_ptr<AnalyticsApp> AnalyticsService::defaultApp() {
  std::lock_guard lock(mutex_);
  if (!app_) app_ = std::make_shared<AnalyticsApp>(AnalyticsApp{file_});
  return app_;
}

void AnalyticsService::logEvent(std::string_view name, std::string_view parameter, std::optional<int64_t> value,
                                double timeSeconds) {
  std::lock_guard lock(mutex_);
  if (file_.empty()) return;
  queue_.push_back({std::string(name), std::string(parameter), value, timeSeconds});
  ++queued_;
  // The writer wakes by itself every little while; waking it for every
  // event would cost the caller a system call.
  startWriterLocked();
}

void AnalyticsService::startWriterLocked() {
  if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
}

void AnalyticsService::flush() {
  std::unique_lock lock(mutex_);
  if (queued_ == done_) return;
  // With 5 queued and 3 done, this waits for done_ to reach 5; events logged meanwhile do not
  // prolong the wait.
  uint64_t target = queued_;
  flushWanted_ = true;
  wake_.notify_all();
  written_.wait(lock, [&] { return done_ >= target; });
}

void AnalyticsService::writerLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    // If flush is called during a write, its notification finds nobody waiting, but flushWanted_
    // stays set and this returns at once.
    wake_.wait_for(lock, std::chrono::milliseconds(100), [&] { return stopping_ || flushWanted_; });
    flushWanted_ = false;
    std::vector<Event> batch;
    batch.swap(queue_);
    std::string path = file_;
    bool stop = stopping_;
    if (!batch.empty()) {
      lock.unlock();
      std::string text;
      for (const Event& e : batch) {
        nlohmann::json line{{"name", e.name},
                            {"parameter", e.parameter.empty() ? nlohmann::json() : nlohmann::json(e.parameter)},
                            {"value", e.value ? nlohmann::json(*e.value) : nlohmann::json()},
                            {"time", e.time}};
        // Invalid UTF-8 is replaced; by default dump would throw, and an exception leaving this
        // thread ends the program.
        text += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += '\n';
      }
      std::string error;
      if (std::FILE* f = std::fopen(path.c_str(), "a")) {
        if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) error = std::strerror(errno);
        // Buffered data may fail to reach the disk only on closing, so both results are checked
        // and the first error is kept.
        if (std::fclose(f) != 0 && error.empty()) error = std::strerror(errno);
      } else {
        error = std::strerror(errno);
      }
      lock.lock();
      if (!error.empty() && !reportedWriteError_) {
        reportedWriteError_ = true;  // once a file, not once an event
        if (log_) log_->error("Analytics events could not be written to " + path + ": " + error);
      }
      // Counted even when writing failed, or flush would wait forever.
      done_ += batch.size();
      written_.notify_all();
    }
    // Events queued while the last batch was being written get another round before the thread
    // ends.
    if (stop && queue_.empty()) return;
  }
}

}  // namespace engine
