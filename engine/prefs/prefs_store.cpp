#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Exactly one of ival/sval is set; which one is the key's kind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " ival INTEGER,"
    " sval TEXT,"
    " CHECK ((ival IS NULL) <> (sval IS NULL)))";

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

PrefsStore::PrefsStore(sqlite3* db, std::string path, Cache cache)
    : db_(db), path_(std::move(path)), cache_(std::move(cache)) {}

PrefsStore::~PrefsStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(clear_);
  sqlite3_close(db_);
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
    case std::filesystem::file_type::not_found:
      break;  // created below; a missing parent directory fails the open
    case std::filesystem::file_type::regular:
      if (Status ok = readExisting(path, sqlitePath, cache); !ok) return Error{ok.error()};
      break;
    case std::filesystem::file_type::none:
      return Error{describe(path, "cannot open (" + ec.message() + ")")};
    default:
      return Error{describe(path, "cannot open (not a regular file)")};
  }
  return open(path, sqlitePath, std::move(cache));
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
  auto store = open(":memory:", ":memory:", {});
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

  StmtHandle columns;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &columns.stmt,
                         nullptr) != SQLITE_OK) {
    return cannotRead();
  }
  bool keyIsPrimary = false, hasIval = false, hasSval = false;
  while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) {
    const std::string_view name = columnText(columns.stmt, 0);
    if (name == "key") keyIsPrimary = sqlite3_column_int(columns.stmt, 1) == 1;
    if (name == "ival") hasIval = true;
    if (name == "sval") hasSval = true;
  }
  if (rc != SQLITE_DONE) return cannotRead();
  if (!keyIsPrimary || !hasIval || !hasSval) {
    return Error{describe(path, "not a prefs store (its prefs table lacks key, ival or sval)")};
  }

  StmtHandle rows;
  if (sqlite3_prepare_v2(db, kSelectAll, -1, &rows.stmt, nullptr) != SQLITE_OK) return cannotRead();
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.stmt;
    std::string key(columnText(row, 0));
    const int ivalType = sqlite3_column_type(row, 1);
    const int svalType = sqlite3_column_type(row, 2);
    if (ivalType == SQLITE_NULL && svalType == SQLITE_TEXT) {
      into.emplace(std::move(key), Value(std::in_place_type<std::string>, columnText(row, 2)));
      continue;
    }
    const int64_t ival = sqlite3_column_int64(row, 1);
    if (ivalType == SQLITE_INTEGER && svalType == SQLITE_NULL &&
        ival >= std::numeric_limits<int32_t>::min() && ival <= std::numeric_limits<int32_t>::max()) {
      into.emplace(std::move(key), Value(static_cast<int32_t>(ival)));
      continue;
    }
    return Error{describe(path, "key '" + key + "' holds neither a 32-bit integer nor a string")};
  }
  if (rc != SQLITE_DONE) return cannotRead();
  return success();
}

Result<std::unique_ptr<PrefsStore>> PrefsStore::open(const std::string& path,
                                                     const std::string& sqlitePath, Cache cache) {
  DbHandle handle;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(sqlitePath.c_str(), &handle.db, flags, nullptr) != SQLITE_OK) {
    return Error{describe(path, withReason("cannot open", sqlite3_errmsg(handle.db)))};
  }
  if (sqlite3_db_readonly(handle.db, "main") == 1) {
    return Error{describe(path, "cannot open (file is read-only)")};
  }
  std::unique_ptr<PrefsStore> store(new PrefsStore(handle.release(), path, std::move(cache)));
  if (Status ok = store->prepare(); !ok) return Error{ok.error()};
  return store;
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

  // Bound straight from the cache entry, which outlives the step; a
  // std::string's data() is never null, so "" binds as text, not NULL.
  const std::string& storedKey = it->first;
  sqlite3_bind_text64(upsert_, 1, storedKey.data(), storedKey.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<int32_t>(&it->second)) {
    sqlite3_bind_int(upsert_, 2, *number);
    sqlite3_bind_null(upsert_, 3);
  } else {
    const std::string& text = std::get<std::string>(it->second);
    sqlite3_bind_null(upsert_, 2);
    sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  // Autocommit: the statement is its own transaction.
  if (sqlite3_step(upsert_) != SQLITE_DONE) {
    noteWriteFailure("could not save '" + storedKey + "'");
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

void PrefsStore::deleteAll() {
  cache_.clear();
  if (sqlite3_step(clear_) != SQLITE_DONE) {
    noteWriteFailure("could not delete the saved keys");
  }
  sqlite3_reset(clear_);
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
