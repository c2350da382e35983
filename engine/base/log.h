#pragma once
// The debug log: information and error lines, kept in memory (tests and the
// runner's `expect log` read them) and echoed to standard error. Safe to
// write from any thread: background work reports through it too.
//
// Information lines reach standard error in one write per frame (the engine
// calls flushEcho at the end of each tick): a write per line is a system call
// on the game thread. An error line goes out at once, after any information
// lines held before it, so the order on standard error is the order written.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void info(std::string text) { add(LogLevel::Info, std::move(text)); }
  void error(std::string text) { add(LogLevel::Error, std::move(text)); }

  // A copy: another thread may add lines meanwhile.
  std::vector<LogLine> lines() const;
  // Lines whose text equals `text` exactly.
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  // Lines whose text contains `fragment`.
  int countContaining(std::string_view fragment) const;
  void clear();
  void setEcho(bool echo);
  // Writes the held information lines to standard error.
  void flushEcho();
  ~Log();

 private:
  void add(LogLevel level, std::string text);
  void flushEchoLocked();

  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  bool echo_ = true;
  std::string heldEcho_;
};

}  // namespace engine
