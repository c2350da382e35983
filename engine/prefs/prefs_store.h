#pragma once
// The game's only saved state: string keys, each holding one integer or one
// string. The last write decides a key's kind; reading a missing key, or a
// key of the other kind, gives the default. Every write is durable when the
// call returns (a process killed right after loses nothing) and visible at
// once to every later read.
//
// Backed by an SQLite file (or an in-memory database for tests). Reads come
// from an in-memory cache that every write goes through first; SQL only ever
// sees keys and values as bound parameters.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  // Opens (or creates) the store at `path` and holds it locked until closed,
  // so that a second running game cannot overwrite its progress. A file that
  // cannot be opened, is in use, is damaged, or is not a prefs store gives
  // an error naming the file; such a file is never written to, truncated or
  // deleted.
  static Result<std::unique_ptr<PrefsStore>> openFile(const std::string& path);
  // A fresh empty store that lives in memory only.
  static std::unique_ptr<PrefsStore> inMemory();

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setInt(std::string_view key, int32_t value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteAll();

  // Where the store lives (":memory:" for an in-memory one).
  const std::string& path() const { return path_; }
  // The last write that could not reach the file, if any; the cache still
  // holds the value, so play goes on.
  const std::optional<std::string>& lastWriteError() const { return writeError_; }
  // Keys whose last value has not reached the file yet. They are written
  // again with the next write and when the store closes.
  size_t unsavedCount() const { return unsaved_.size() + (clearPending_ ? 1 : 0); }
  // Writes what is unsaved now; the error names the file and how many
  // writes are still missing.
  Status saveUnsaved();
  // Told of every write that could not reach the file (the engine logs it).
  void setWriteErrorHandler(std::function<void(const std::string&)> handler) { onWriteError_ = std::move(handler); }

  // Every key with its value, sorted by key (for dumps and tests).
  using Value = std::variant<int32_t, std::string>;
  std::vector<std::pair<std::string, Value>> entries() const;

 private:
  // Lets string_view keys find std::string entries without allocating.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  PrefsStore(sqlite3* db, std::string path, Cache cache, int lockFd);
  static Status readExisting(const std::string& path, const std::string& sqlitePath,
                             Cache& into);
  static Result<std::unique_ptr<PrefsStore>> open(const std::string& path,
                                                  const std::string& sqlitePath, Cache cache, int lockFd);
  Status prepare();
  void write(std::string_view key, Value value);
  bool upsert(const std::string& key, const Value& value);
  bool clear();
  // Writes the pending delete, then every unsaved key; stops at the first failure.
  bool retry();
  void noteWriteFailure(std::string_view what);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  std::string path_;
  int lockFd_ = -1;  // holds the exclusive lock; -1 in memory
  Cache cache_;
  std::set<std::string, std::less<>> unsaved_;
  bool clearPending_ = false;  // a delete of every key has not reached the file
  std::optional<std::string> writeError_;
  std::function<void(const std::string&)> onWriteError_;
};

}  // namespace engine
