#include "engine/base/log.h"

#include <cstdio>

namespace engine {

void Log::add(LogLevel level, std::string text) {
  std::lock_guard lock(mutex_);
  if (echo_) {
    heldEcho_ += level == LogLevel::Error ? "[error] " : "[info] ";
    heldEcho_ += text;
    heldEcho_ += '\n';
    // Errors are not held: a crash right after one must not lose it. A burst
    // of information lines is not held without bound either.
    if (level == LogLevel::Error || heldEcho_.size() > 64 * 1024) flushEchoLocked();
  }
  lines_.push_back({level, std::move(text)});
  // The in-memory copy is for inspection, not an archive: keep it bounded so
  // a long session of per-step error lines cannot grow without limit.
  constexpr size_t kKeep = 20000;
  if (lines_.size() > 2 * kKeep) lines_.erase(lines_.begin(), lines_.end() - kKeep);
}

std::vector<LogLine> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int Log::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_) n += l.text == text;
  return n;
}

int Log::countContaining(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_) n += l.text.find(fragment) != std::string::npos;
  return n;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::setEcho(bool echo) {
  std::lock_guard lock(mutex_);
  flushEchoLocked();
  echo_ = echo;
}

void Log::flushEcho() {
  std::lock_guard lock(mutex_);
  flushEchoLocked();
}

void Log::flushEchoLocked() {
  if (heldEcho_.empty()) return;
  std::fwrite(heldEcho_.data(), 1, heldEcho_.size(), stderr);
  heldEcho_.clear();
}

Log::~Log() { flushEchoLocked(); }

}  // namespace engine
