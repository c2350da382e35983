#include "engine/prefs/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Exactly one of ival/sval is set; which one is the key's kind.
#define PREFS_TABLE                  \
  "prefs ("                          \
  " key TEXT PRIMARY KEY NOT NULL,"  \
  " ival INTEGER,"                   \
  " sval TEXT,"                      \
  " CHECK ((ival IS NULL) <> (sval IS NULL)))"
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS " PREFS_TABLE;
// How SQLite keeps the statement in the schema: a table made otherwise (more
// columns, other constraints) is not ours.
constexpr std::string_view kStoredTable = "CREATE TABLE " PREFS_TABLE;
#undef PREFS_TABLE

// NORMAL, not FULL: FULL's fsync per commit measured 115-135 us a set here (NORMAL ~12 us); a kill loses nothing.
constexpr const char* kPragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, ival, sval) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET ival = excluded.ival, sval = excluded.sval";
constexpr const char* kClear = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, ival, sval FROM prefs";

std::string describe(const std::string& path, std::string_view what) {
  std::string message = "prefs store '";
  message += path;
  message += "': ";
  message += what;
  return message;
}

std::string withReason(std::string_view what, const char* reason) {
  std::string text(what);
  text += " (";
  text += reason ? reason : "unknown error";
  text += ")";
  return text;
}

// An exclusive lock on the file, held by an open descriptor: a second
// opener, in this process or another, is refused. flock() locks do not
// mix with the POSIX locks SQLite takes, and the descriptor is closed only
// after SQLite has closed the file, so those stay intact.
Result<int> lockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error{describe(path, std::string("cannot open (") + std::strerror(errno) + ")")};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Error{describe(path, "already in use by another running game")};
    return Error{describe(path, std::string("cannot lock (") + std::strerror(err) + ")")};
  }
  return fd;
}

struct FdHandle {
  int fd = -1;
  ~FdHandle() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

// Owns a connection or statement only while a store is being opened.
struct DbHandle {
  sqlite3* db = nullptr;
  ~DbHandle() { sqlite3_close(db); }
  sqlite3* release() { return std::exchange(db, nullptr); }
};
struct StmtHandle {
  sqlite3_stmt* stmt = nullptr;
  ~StmtHandle() { sqlite3_finalize(stmt); }
};

std::string_view columnText(sqlite3_stmt* stmt, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

}  // namespace

PrefsStore::PrefsStore(sqlite3* db, std::string path, Cache cache, int lockFd)
    : db_(db), path_(std::move(path)), lockFd_(lockFd), cache_(std::move(cache)) {}

PrefsStore::~PrefsStore() {
  if (upsert_ && clear_) retry();  // the last chance for writes that failed
  sqlite3_finalize(upsert_);
  sqlite3_finalize(clear_);
  sqlite3_close(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

Result<std::unique_ptr<PrefsStore>> PrefsStore::openFile(const std::string& path) {
  // SQLite would make "" a temporary database.
  if (path.empty()) return Error{describe(path, "cannot open (empty path)")};
  // ":memory:" and "file:..." mean something else to SQLite; here they are file names.
  const bool reservedName = path.front() == ':' || path.rfind("file:", 0) == 0;
  const std::string sqlitePath = reservedName ? "./" + path : path;

  Cache cache;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  switch (status.type()) {
    case std::filesystem::file_type::not_found: {
      // Created by the open; a missing parent directory fails it. Locked
      // once it exists, before anything is written.
      auto store = open(path, sqlitePath, {}, -1);
      if (!store) return store;
      auto lock = lockFile(path);
      if (!lock) return Error{lock.error()};
      store.value()->lockFd_ = lock.value();
      if (Status ok = store.value()->prepare(); !ok) return Error{ok.error()};
      return store;
    }
    case std::filesystem::file_type::regular: {
      auto lock = lockFile(path);
      if (!lock) return Error{lock.error()};
      FdHandle held{lock.value()};
      if (Status ok = readExisting(path, sqlitePath, cache); !ok) return Error{ok.error()};
      auto store = open(path, sqlitePath, std::move(cache), held.fd);
      if (!store) return store;
      held.release();
      if (Status ok = store.value()->prepare(); !ok) return Error{ok.error()};
      return store;
    }
    case std::filesystem::file_type::none:
      return Error{describe(path, "cannot open (" + ec.message() + ")")};
    default:
      return Error{describe(path, "cannot open (not a regular file)")};
  }
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
  auto store = open(":memory:", ":memory:", {}, -1);
  if (store) {
    if (Status ok = store.value()->prepare(); !ok) store = Error{ok.error()};
  }
  if (!store) {
    // Only an allocation failure gets here; there is no file to blame.
    std::fprintf(stderr, "%s\n", store.error().c_str());
    std::abort();
  }
  return std::move(store.value());
}

// Checks and loads an existing file over a read-only connection, before
// anything may write to it: a read-only handle cannot roll back a stranger's
// hot journal or switch its journal mode, so a refused file keeps every byte.
Status PrefsStore::readExisting(const std::string& path, const std::string& sqlitePath,
                                Cache& into) {
  DbHandle handle;
  if (sqlite3_open_v2(sqlitePath.c_str(), &handle.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    return Error{describe(path, withReason("cannot open", sqlite3_errmsg(handle.db)))};
  }
  sqlite3* db = handle.db;
  const auto cannotRead = [&] {
    return Error{describe(path, withReason("cannot read", sqlite3_errmsg(db)))};
  };

  // Preparing reads the schema, so this is where a foreign file shows itself.
  StmtHandle objects;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT count(*), coalesce(sum(type = 'table' AND"
                              " name = 'prefs' COLLATE NOCASE), 0) FROM sqlite_master",
                              -1, &objects.stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(objects.stmt);
  if (rc != SQLITE_ROW) {
    if ((rc & 0xff) == SQLITE_NOTADB) {
      return Error{describe(path, "not a prefs store (file is not a database)")};
    }
    return cannotRead();
  }
  const int64_t objectCount = sqlite3_column_int64(objects.stmt, 0);
  const bool hasPrefsTable = sqlite3_column_int64(objects.stmt, 1) > 0;
  if (objectCount == 0) return success();  // an empty database; the table gets created
  if (!hasPrefsTable) return Error{describe(path, "not a prefs store (it has no prefs table)")};

  // Damaged pages, or a broken index, before any row is trusted.
  StmtHandle check;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check.stmt, nullptr) != SQLITE_OK) {
    return (sqlite3_errcode(db) == SQLITE_CORRUPT) ? Error{describe(path, withReason("damaged", sqlite3_errmsg(db)))}
                                                   : cannotRead();
  }
  rc = sqlite3_step(check.stmt);
  if (rc != SQLITE_ROW) return Error{describe(path, withReason("damaged", sqlite3_errmsg(db)))};
  if (std::string verdict(columnText(check.stmt, 0)); verdict != "ok") {
    for (size_t at = 0; (at = verdict.find('\n', at)) != std::string::npos;) verdict.replace(at, 1, "; ");
    return Error{describe(path, "damaged (" + verdict + ")")};
  }

  // Our table as we make it, with nothing else attached to it: other
  // columns, constraints, indexes or triggers would make writes fail or
  // change what they do.
  StmtHandle schema;
  if (sqlite3_prepare_v2(db,
                         "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'prefs' COLLATE NOCASE"
                         " OR type = 'trigger'",
                         -1, &schema.stmt, nullptr) != SQLITE_OK) {
    return cannotRead();
  }
  while ((rc = sqlite3_step(schema.stmt)) == SQLITE_ROW) {
    const std::string_view type = columnText(schema.stmt, 0);
    const std::string_view name = columnText(schema.stmt, 1);
    const bool ourTable = type == "table" && name == "prefs" && columnText(schema.stmt, 2) == kStoredTable;
    const bool ourKeyIndex = type == "index" && name == "sqlite_autoindex_prefs_1";
    if (!ourTable && !ourKeyIndex) {
      return Error{describe(path, "not a prefs store (its prefs table is not the game's: " + std::string(type) + " '" +
                                      std::string(name) + "')")};
    }
  }
  if (rc != SQLITE_DONE) return cannotRead();

  StmtHandle rows;
  if (sqlite3_prepare_v2(db, kSelectAll, -1, &rows.stmt, nullptr) != SQLITE_OK) return cannotRead();
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.stmt;
    std::string key(columnText(row, 0));
    const int ivalType = sqlite3_column_type(row, 1);
    const int svalType = sqlite3_column_type(row, 2);
    // A damaged key index lets a key in twice; which row wins would be chance.
    const auto twice = [&] { return Error{describe(path, "damaged (key '" + key + "' is stored twice)")}; };
    if (ivalType == SQLITE_NULL && svalType == SQLITE_TEXT) {
      if (!into.emplace(key, Value(std::in_place_type<std::string>, columnText(row, 2))).second) return twice();
      continue;
    }
    const int64_t ival = sqlite3_column_int64(row, 1);
    if (ivalType == SQLITE_INTEGER && svalType == SQLITE_NULL &&
        ival >= std::numeric_limits<int32_t>::min() && ival <= std::numeric_limits<int32_t>::max()) {
      if (!into.emplace(key, Value(static_cast<int32_t>(ival))).second) return twice();
      continue;
    }
    return Error{describe(path, "key '" + key + "' holds neither a 32-bit integer nor a string")};
  }
  if (rc != SQLITE_DONE) return cannotRead();
  return success();
}

Result<std::unique_ptr<PrefsStore>> PrefsStore::open(const std::string& path,
                                                     const std::string& sqlitePath, Cache cache, int lockFd) {
  DbHandle handle;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(sqlitePath.c_str(), &handle.db, flags, nullptr) != SQLITE_OK) {
    return Error{describe(path, withReason("cannot open", sqlite3_errmsg(handle.db)))};
  }
  if (sqlite3_db_readonly(handle.db, "main") == 1) {
    return Error{describe(path, "cannot open (file is read-only)")};
  }
  return std::unique_ptr<PrefsStore>(new PrefsStore(handle.release(), path, std::move(cache), lockFd));
}

Status PrefsStore::prepare() {
  const auto fail = [this](std::string_view what) {
    return Error{describe(path_, withReason(what, sqlite3_errmsg(db_)))};
  };
  if (sqlite3_exec(db_, kPragmas, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("cannot set up");
  }
  if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("cannot create the prefs table");
  }
  if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db_, kClear, -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr) !=
          SQLITE_OK) {
    return fail("cannot prepare statements");
  }
  return success();
}

int32_t PrefsStore::getInt(std::string_view key, int32_t fallback) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return fallback;
  const auto* value = std::get_if<int32_t>(&it->second);
  return value ? *value : fallback;
}

std::string PrefsStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = cache_.find(key);
  if (it != cache_.end()) {
    if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
  }
  return std::string(fallback);
}

bool PrefsStore::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void PrefsStore::setInt(std::string_view key, int32_t value) { write(key, Value(value)); }

void PrefsStore::setString(std::string_view key, std::string_view value) {
  write(key, Value(std::in_place_type<std::string>, value));
}

void PrefsStore::write(std::string_view key, Value value) {
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  // After a failure the earlier writes go first, so the file never mixes
  // a newer value with a lost older one for long.
  if (clearPending_ || !unsaved_.empty()) {
    unsaved_.insert(it->first);
    retry();
    return;
  }
  if (!upsert(it->first, it->second)) {
    unsaved_.insert(it->first);
    noteWriteFailure("could not save '" + it->first + "'");
  }
}

bool PrefsStore::upsert(const std::string& key, const Value& value) {
  // Bound straight from the cache entry, which outlives the step; a
  // std::string's data() is never null, so "" binds as text, not NULL.
  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, *number);
    sqlite3_bind_null(upsert_, 3);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_null(upsert_, 2);
    sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  // Autocommit: the statement is its own transaction.
  const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return done;
}

bool PrefsStore::clear() {
  const bool done = sqlite3_step(clear_) == SQLITE_DONE;
  sqlite3_reset(clear_);
  return done;
}

bool PrefsStore::retry() {
  if (clearPending_) {
    if (!clear()) {
      noteWriteFailure("could not delete the saved keys");
      return false;
    }
    clearPending_ = false;
  }
  while (!unsaved_.empty()) {
    auto key = unsaved_.begin();
    auto it = cache_.find(*key);
    if (it != cache_.end() && !upsert(it->first, it->second)) {
      noteWriteFailure("could not save '" + *key + "'");
      return false;
    }
    unsaved_.erase(key);
  }
  return true;
}

Status PrefsStore::saveUnsaved() {
  if (retry()) return success();
  return Error{describe(path_, withReason(std::to_string(unsavedCount()) + " writes could not be saved",
                                          sqlite3_errmsg(db_)))};
}

void PrefsStore::deleteAll() {
  cache_.clear();
  unsaved_.clear();
  clearPending_ = true;
  retry();
}

void PrefsStore::noteWriteFailure(std::string_view what) {
  // The same failure over and over is told once.
  std::string error = describe(path_, withReason(what, sqlite3_errmsg(db_)));
  bool repeat = writeError_ == error;
  writeError_ = std::move(error);
  if (onWriteError_ && !repeat) onWriteError_(*writeError_);
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::entries() const {
  std::vector<std::pair<std::string, Value>> all(cache_.begin(), cache_.end());
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

}  // namespace engine
