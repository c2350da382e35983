/*
 * These tests drive PrefsStore against real SQLite files in a temporary directory: write, close,
 * open again and compare, so that both the live answers and the saved file are checked. Files that
 * are not a proper store are built with raw bytes or plain SQLite calls and must be refused
 * without being changed. Failed writes, missing permissions and sudden death are produced with a
 * second SQLite connection and with child processes. A path can be held by one store at a time, so
 * the tests close a store, by a block's end or reset(), before they open its path again.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = PrefsStore::Value;

// A file that cannot be opened gives an empty string and no error, so a caller has to check that
// the result is not empty where that matters.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are in the file when the function returns.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a plain SQLite file with the given schema, the way another program would.
void makeDatabase(const std::string& path, const char* sql) {
  // Opening creates the file if needed and keeps what is already there, so repeated calls on one
  // path build on each other. The SQL may hold several statements, and each call uses a new
  // connection.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Each test gets its own directory, so parallel runs never share a file.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, which is why the pattern is a mutable string and dir_ is
    // set from it afterwards.
    std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // This overload reports through the error code instead of throwing, so a failed cleanup does
    // not fail the test.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // Records a failure and returns null if the file cannot be opened, so callers test the pointer
  // before use. ASSERT macros cannot be used here, since they need a function that returns void.
  static std::unique_ptr<PrefsStore> open(const std::string& path) {
    auto store = PrefsStore::openFile(path);
    EXPECT_TRUE(store.ok()) << store.error();
    return store.ok() ? std::move(store.value()) : nullptr;
  }

  fs::path dir_;
};

// Each kind is read with two different fallbacks, which tells a stored value from a fallback. A
// stored 0 gives 0 both times; a missing key gives 0 and then 7.
struct KindCase {
  const char* name;
  std::function<void(PrefsStore&)> writes;
  bool has;
  int32_t asInt;         // read with the default fallback
  int32_t asIntOr7;      // read with fallback 7
  std::string asString;  // read with the default fallback
  std::string asStringOrX;
};

// A read as the wrong kind acts like a missing key and yields the fallback, while hasKey stays
// true; "12" stored as a string is not turned into a number. A later write replaces the earlier
// value even if its kind differs.
TEST_F(PrefsStoreTest, KindsAndFallbacksHoldLiveAndAfterReopen) {
  const std::vector<KindCase> cases = {
      {"missing", [](PrefsStore&) {}, false, 0, 7, "", "x"},
      {"int", [](PrefsStore& s) { s.setInt("k", 42); }, true, 42, 42, "", "x"},
      {"zero int is not missing", [](PrefsStore& s) { s.setInt("k", 0); }, true, 0, 0, "", "x"},
      {"int min", [](PrefsStore& s) { s.setInt("k", INT32_MIN); }, true, INT32_MIN, INT32_MIN, "",
       "x"},
      {"int max", [](PrefsStore& s) { s.setInt("k", INT32_MAX); }, true, INT32_MAX, INT32_MAX, "",
       "x"},
      {"string", [](PrefsStore& s) { s.setString("k", "hi"); }, true, 0, 7, "hi", "hi"},
      {"empty string is not missing", [](PrefsStore& s) { s.setString("k", ""); }, true, 0, 7, "",
       ""},
      {"numeric string is still a string", [](PrefsStore& s) { s.setString("k", "12"); }, true, 0,
       7, "12", "12"},
      {"int overwritten by string",
       [](PrefsStore& s) {
         s.setInt("k", 5);
         s.setString("k", "now text");
       },
       true, 0, 7, "now text", "now text"},
      {"string overwritten by int",
       [](PrefsStore& s) {
         s.setString("k", "text");
         s.setInt("k", -3);
       },
       true, -3, -3, "", "x"},
      {"int overwritten by int",
       [](PrefsStore& s) {
         s.setInt("k", 1);
         s.setInt("k", 2);
       },
       true, 2, 2, "", "x"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".db");
    // Run on the store that made the writes and again on a newly opened one. The first shows what
    // the game sees at once, the second what reached the file.
    const auto check = [&c](const PrefsStore& store) {
      EXPECT_EQ(store.hasKey("k"), c.has);
      EXPECT_EQ(store.getInt("k"), c.asInt);
      EXPECT_EQ(store.getInt("k", 7), c.asIntOr7);
      EXPECT_EQ(store.getString("k"), c.asString);
      EXPECT_EQ(store.getString("k", "x"), c.asStringOrX);
    };
    {
      auto store = open(path);
      ASSERT_NE(store, nullptr);
      c.writes(*store);
      EXPECT_EQ(store->lastWriteError(), std::nullopt);
      SCOPED_TRACE("live");
      check(*store);
    }
    auto reopened = open(path);
    ASSERT_NE(reopened, nullptr);
    SCOPED_TRACE("reopened");
    check(*reopened);
  }
}

TEST_F(PrefsStoreTest, EntriesAreSortedAndSurviveReopen) {
  const std::string path = file("prefs.db");
  {
    auto store = open(path);
    ASSERT_NE(store, nullptr);
    store->setString("video.mode", "window");
    store->setInt("audio.volume", 80);
    store->setInt("best.score", 1200);
    store->setString("audio.volume", "loud");  // last write wins across kinds
  }
  // Sorted by key, unlike the order of the writes. audio.volume appears once, with the string, so
  // its earlier integer left nothing behind.
  const std::vector<std::pair<std::string, Value>> expected = {
      {"audio.volume", Value("loud")},
      {"best.score", Value(int32_t{1200})},
      {"video.mode", Value("window")},
  };
  auto store = open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->entries(), expected);
  EXPECT_EQ(store->path(), path);
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesCacheAndFile) {
  const std::string path = file("prefs.db");
  {
    auto store = open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("a", 1);
    store->setString("b", "two");
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("a", 9), 9);
    EXPECT_TRUE(store->entries().empty());
    // Also checks the order in the file: the delete must not take effect after this write, or the
    // reopened store would be empty.
    store->setInt("after", 3);  // the store stays usable
  }
  auto store = open(path);
  ASSERT_NE(store, nullptr);
  const std::vector<std::pair<std::string, Value>> expected = {{"after", Value(int32_t{3})}};
  EXPECT_EQ(store->entries(), expected);
}

// Both stores give the same ":memory:" path, yet a key set in one must not appear in the other.
TEST_F(PrefsStoreTest, InMemoryStoresAreSeparateAndEmpty) {
  auto first = PrefsStore::inMemory();
  auto second = PrefsStore::inMemory();
  first->setInt("k", 1);
  first->setString("s", "v");
  EXPECT_EQ(first->getInt("k"), 1);
  EXPECT_EQ(first->getString("s"), "v");
  EXPECT_FALSE(second->hasKey("k"));
  EXPECT_EQ(first->path(), ":memory:");
  EXPECT_EQ(first->lastWriteError(), std::nullopt);
}

TEST_F(PrefsStoreTest, AwkwardKeysAndValuesRoundTrip) {
  using namespace std::string_literals;
  // Quotes, semicolons and placeholders would upset SQL built by joining text. The NUL and the
  // bytes that are not UTF-8 would be cut or changed if the length or the raw bytes were not kept.
  // For "a\0b" the s suffix matters: without it the string would end at the NUL and equal "a".
  const std::vector<std::string> awkward = {
      "",
      "'",
      "\"",
      ";",
      "?1",
      "'); DROP TABLE prefs;--",
      "\" OR 1=1 --",
      "with spaces\tand\ttabs\nand lines",
      "ключ 🐓 κλειδί",
      "a\0b"s,  // differs from "a" only past a NUL
      "a",
      "\xff\xfe not utf-8",
      std::string(10000, 'x'),
  };
  const std::string path = file("prefs.db");
  // std::map orders strings by unsigned byte values and a prefix before the longer string.
  // entries() has to come back in the same order, with 26 entries from the 13 texts.
  std::map<std::string, Value> expected;
  {
    auto store = open(path);
    ASSERT_NE(store, nullptr);
    for (size_t i = 0; i < awkward.size(); ++i) {
      store->setString(awkward[i], awkward[i]);
      // The prefix keeps the integer entry apart from the string entry, so each text is tried as
      // part of a key for both kinds.
      store->setInt("n:" + awkward[i], static_cast<int32_t>(i));
      expected[awkward[i]] = awkward[i];
      expected["n:" + awkward[i]] = static_cast<int32_t>(i);
    }
    EXPECT_EQ(store->lastWriteError(), std::nullopt);
  }
  auto store = open(path);
  ASSERT_NE(store, nullptr);
  const std::vector<std::pair<std::string, Value>> sorted(expected.begin(), expected.end());
  EXPECT_EQ(store->entries(), sorted);
  for (size_t i = 0; i < awkward.size(); ++i) {
    // Reports the index, since many of these keys would not print readably.
    EXPECT_EQ(store->getString(awkward[i], "missing"), awkward[i]) << "key #" << i;
  }
}

struct ForeignFileCase {
  const char* name;
  std::function<void(const std::string&)> make;
  // The text that follows "prefs store '<path>': " in the error.
  const char* complaint;
  bool prefixOnly = false;  // for SQLite's own account of the damage, which follows
};

// The table exactly as the store makes it.
constexpr const char* kOurTable =
    "CREATE TABLE prefs ( key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT,"
    " CHECK ((ival IS NULL) <> (sval IS NULL)))";

// What a damaged key index lets in: a second row for a key. Made by turning
// the key index into a plain one for one insert, then back.
void makeDuplicateKey(const std::string& path) {
  // The plain form has neither the primary key nor the check. SQLite can then treat the key index
  // as an ordinary one, which does not demand unique values.
  const std::string plain = "CREATE TABLE prefs ( key TEXT NOT NULL, ival INTEGER, sval TEXT)";
  makeDatabase(path, (std::string(kOurTable) + "; INSERT INTO prefs VALUES ('Coins', 5, NULL)").c_str());
  // With writable_schema on, the schema table can be edited like any other. The automatic key
  // index gets a name and a CREATE INDEX text of its own, while its stored content stays as it is.
  makeDatabase(path, ("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = '" + plain +
                      "' WHERE name = 'prefs'; UPDATE sqlite_master SET name = 'keys', sql = 'CREATE INDEX keys ON "
                      "prefs(key)' WHERE name = 'sqlite_autoindex_prefs_1'")
                         .c_str());
  // A new connection reads the edited schema, so the second 'Coins' row is accepted and entered in
  // the index.
  makeDatabase(path, "INSERT INTO prefs VALUES ('Coins', 7, NULL)");
  // Puts the original definitions back. The table now looks just as the store makes it, and the
  // duplicate rows are the one thing wrong, so the refusal must come from reading them and not
  // from the schema.
  makeDatabase(path, ("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = '" + std::string(kOurTable) +
                      "' WHERE name = 'prefs'; UPDATE sqlite_master SET name = 'sqlite_autoindex_prefs_1', sql = NULL"
                      " WHERE name = 'keys'")
                         .c_str());
}

// A store whose table spans several pages, one of them overwritten.
void makeDamagedPage(const std::string& path) {
  // The page size has to be set before the first table is created. With 200 values of 100
  // characters the content exceeds 20,000 bytes, so it cannot fit in fewer than five pages of
  // 4096.
  std::string sql = "PRAGMA page_size = 4096; BEGIN; " + std::string(kOurTable) + ";";
  for (int i = 0; i < 200; ++i)
    sql += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', NULL, '" + std::string(100, 'v') + "');";
  makeDatabase(path, (sql + "COMMIT").c_str());
  // Opening for both reading and writing keeps the existing content; opening for output alone
  // would empty the file.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // Byte 8292, which is 100 bytes into the third page. The file header and the schema on the first
  // page stay intact, so the damage shows up when the tree pages are examined.
  f.seekp(4096 * 2 + 100);
  f << std::string(512, '\x5a');
}

TEST_F(PrefsStoreTest, ForeignFilesAreRefusedAndLeftUntouched) {
  std::string garbage;
  // A fixed pattern, so each run sees the same bytes. 7919 is odd, so every byte value occurs once
  // in each 256 bytes.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  const std::vector<ForeignFileCase> cases = {
      {"garbage bytes", [&](const std::string& p) { writeBytes(p, garbage); },
       "not a prefs store (file is not a database)"},
      {"short text", [](const std::string& p) { writeBytes(p, "volume=3\n"); },
       "not a prefs store (file is not a database)"},
      {"database header over garbage",
       [&](const std::string& p) { writeBytes(p, std::string("SQLite format 3\0", 16) + garbage); },
       "not a prefs store (file is not a database)"},
      {"database without a prefs table",
       [](const std::string& p) { makeDatabase(p, "CREATE TABLE scores(name TEXT, points INT)"); },
       "not a prefs store (it has no prefs table)"},
      {"prefs view, not a table",
       [](const std::string& p) { makeDatabase(p, "CREATE VIEW prefs AS SELECT 1 AS key"); },
       "not a prefs store (it has no prefs table)"},
      {"prefs table with other columns",
       [](const std::string& p) {
         makeDatabase(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs "
                         "VALUES('a', 1)");
       },
       "not a prefs store (its prefs table is not the game's: table 'prefs')"},
      {"an extra NOT NULL column",
       [](const std::string& p) {
         // With this column an insert that names just the usual three columns would fail, so the
         // table cannot serve as a store although those three are correct.
         makeDatabase(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT,"
                         " extra TEXT NOT NULL, CHECK ((ival IS NULL) <> (sval IS NULL)))");
       },
       "not a prefs store (its prefs table is not the game's: table 'prefs')"},
      {"without the kind check",
       [](const std::string& p) { makeDatabase(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT)"); },
       "not a prefs store (its prefs table is not the game's: table 'prefs')"},
      {"a trigger on the table",
       [](const std::string& p) {
         // The trigger would delete each row right after it was written, so a matching table alone
         // is not enough to accept the file.
         makeDatabase(p, (std::string(kOurTable) +
                          "; CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END")
                             .c_str());
       },
       "not a prefs store (its prefs table is not the game's: trigger 'wipe')"},
      {"another unique index",
       [](const std::string& p) {
         // Such an index would stop two keys from holding the same integer.
         makeDatabase(p, (std::string(kOurTable) + "; CREATE UNIQUE INDEX one_each ON prefs(ival)").c_str());
       },
       "not a prefs store (its prefs table is not the game's: index 'one_each')"},
      {"out-of-range value",
       [](const std::string& p) {
         // 4294967296 is 2 to the power of 32. SQLite's integers have 64 bits, so the file accepts
         // it, but it does not fit an int32_t; cut down to 32 bits it would become 0.
         makeDatabase(p, (std::string(kOurTable) + "; INSERT INTO prefs VALUES('big', 4294967296, NULL)").c_str());
       },
       "key 'big' holds neither a 32-bit integer nor a string"},
      {"a key stored twice", makeDuplicateKey, "damaged (key 'Coins' is stored twice)"},
      {"a damaged page", makeDamagedPage, "damaged (*** in database main ***; On tree page ", true},
  };
  for (const ForeignFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".db");
    c.make(path);
    const std::string before = readBytes(path);
    // If making the file had failed, both reads would be empty and the comparison at the end would
    // prove nothing.
    ASSERT_FALSE(before.empty());

    auto store = PrefsStore::openFile(path);
    ASSERT_FALSE(store.ok());
    const std::string expected = "prefs store '" + path + "': " + c.complaint;
    if (c.prefixOnly) {
      EXPECT_EQ(store.error().substr(0, expected.size()), expected);
    } else {
      EXPECT_EQ(store.error(), expected);
    }
    // Compared inside EXPECT_TRUE, so a failure prints this message and not two dumps of binary
    // data.
    EXPECT_TRUE(readBytes(path) == before) << "the refused file was modified";
  }
}

TEST_F(PrefsStoreTest, PathsThatCannotBeOpenedAreRefused) {
  fs::create_directory(dir_ / "a-directory");
  const struct {
    std::string path;
    const char* complaint;
  } cases[] = {
      {file("no-such-dir/prefs.db"), "cannot open (unable to open database file)"},
      {file("a-directory"), "cannot open (not a regular file)"},
      {"", "cannot open (empty path)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto store = PrefsStore::openFile(c.path);
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.error(), "prefs store '" + c.path + "': " + c.complaint);
  }
  EXPECT_FALSE(fs::exists(dir_ / "no-such-dir"));  // parents are the caller's job
  // The refused open must not have left a file of its own inside the directory.
  EXPECT_TRUE(fs::is_empty(dir_ / "a-directory"));
}

// Run in a child that drops to an unprivileged user when it is root (as in
// CI), since root reads files whatever their mode.
TEST_F(PrefsStoreTest, UnreadableFileIsRefusedAndLeftUntouched) {
  const std::string path = file("locked.db");
  writeBytes(path, "private");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  // mkdtemp makes a directory that its owner alone can enter. Without this call the child, as
  // another user, would be stopped at the folder and the file's own mode would go untested.
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);  // the folder stays open to the child
  const struct passwd* nobody = getpwnam("nobody");
  if (geteuid() == 0) {
    ASSERT_NE(nobody, nullptr) << "no unprivileged user to run as";
  }
  // Empties the stdio buffers before the fork, so the child does not hold a copy of output that is
  // still waiting to be printed.
  fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The order matters: groups and group id go first, because after setuid the process no longer
    // has the right to change them.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
      _exit(3);
    auto store = PrefsStore::openFile(path);
    if (store.ok()) _exit(1);
    // rfind with position 0 tests for a prefix. The child reports through its exit code and leaves
    // with _exit, so it never runs the rest of the test program.
    _exit(store.error().rfind("prefs store '" + path + "': cannot open", 0) == 0 ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: another error, 3: could not drop to nobody";
  // Gives the owner access again, as the parent may not be root and has to read the file to
  // compare it.
  chmod(path.c_str(), 0600);
  EXPECT_EQ(readBytes(path), "private");
}

TEST_F(PrefsStoreTest, ASecondOpenerIsRefusedAndTheFirstKeepsWorking) {
  for (const char* name : {"new.db", "existing.db"}) {
    SCOPED_TRACE(name);
    const std::string path = file(name);
    // Creates the store and closes it at once, so this round's first opener finds a finished file,
    // while the "new.db" round creates it. The lock has to work in both cases.
    if (std::string(name) == "existing.db") open(path).reset();
    auto first = open(path);
    ASSERT_NE(first, nullptr);
    // The refusal holds within a single process too, and it must not disturb the first store,
    // which goes on to save a value.
    auto second = PrefsStore::openFile(path);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error(), "prefs store '" + path + "': already in use by another running game");
    first->setInt("Coins", 1500);
    EXPECT_FALSE(first->lastWriteError().has_value());
    first.reset();
    auto again = open(path);  // free once the first has closed
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getInt("Coins"), 1500);
  }
}

TEST_F(PrefsStoreTest, EmptyExistingFileBecomesAStore) {
  const std::string path = file("empty.db");
  // A file of length zero is a valid, empty database to SQLite. It is therefore taken as a new
  // store, unlike a database with content but no prefs table.
  writeBytes(path, "");
  {
    auto store = open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("k", 1);
  }
  auto store = open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("k"), 1);
}

// Another connection holding the write lock makes our writes fail at once,
// as a full disk would.
class WriteBlocker {
 public:
  // Works beside an open store as long as that store holds no SQLite lock between its writes. The
  // lock lasts for the object's lifetime, so a block sets how long writes fail.
  explicit WriteBlocker(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteBlocker() {
    // Nothing was changed in the transaction, so the rollback just releases the lock.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

// While writes fail, the new values still answer reads and are remembered as unsaved. They reach
// the file with the next write that succeeds or when the store closes.
TEST_F(PrefsStoreTest, FailedWritesAreWrittenAgainSoEveryKeyEndsWithItsLastValue) {
  const std::string path = file("prefs.db");
  auto store = open(path);
  ASSERT_NE(store, nullptr);
  store->setInt("saved", 1);
  store->setInt("Coins", 100);
  std::vector<std::string> told;
  store->setWriteErrorHandler([&](const std::string& e) { told.push_back(e); });
  {
    WriteBlocker full(path);
    store->setInt("Coins", 900);
    store->setString("v", "2");
    store->setInt("lost", 2);
    store->setInt("lost", 2);  // the same failure again is told once
    EXPECT_EQ(store->getInt("Coins"), 900);
    // Three keys are waiting: Coins, v and lost. The second write to lost replaces the first and
    // does not add to the count.
    EXPECT_EQ(store->unsavedCount(), 3u);
    ASSERT_TRUE(store->lastWriteError().has_value());
    EXPECT_EQ(store->lastWriteError()->rfind("prefs store '" + path + "': could not save '", 0), 0u)
        << *store->lastWriteError();
    // The lock is still held, so this attempt must fail as well, and must keep the three writes
    // for later.
    auto flushed = store->saveUnsaved();
    ASSERT_FALSE(flushed.ok());
    EXPECT_NE(flushed.error().find("prefs store '" + path + "': 3 writes could not be saved"), std::string::npos)
        << flushed.error();
  }
  // One call for the whole blocked stretch, covering four failed sets and a failed saveUnsaved.
  EXPECT_EQ(told.size(), 1u);
  store->setInt("later", 3);  // takes the failed ones along
  EXPECT_EQ(store->unsavedCount(), 0u);
  store.reset();
  auto reopened = open(path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->entries(), (std::vector<std::pair<std::string, Value>>{
                                     {"Coins", 900}, {"later", 3}, {"lost", 2}, {"saved", 1}, {"v", "2"}}));

  // A failed delete of every key, then a write, both saved when the store closes.
  {
    WriteBlocker full(path);
    reopened->deleteAll();
    EXPECT_NE(reopened->lastWriteError()->find("could not delete"), std::string::npos);
    reopened->setInt("after", 4);
    // The delete of all keys counts as one pending write and "after" as the other. They must be
    // saved in that order, since a delete run last would remove "after" too.
    EXPECT_EQ(reopened->unsavedCount(), 2u);
  }
  // Closing saves what is pending. The blocker's block has already ended, so the lock is free by
  // now.
  reopened.reset();
  auto last = open(path);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->entries(), (std::vector<std::pair<std::string, Value>>{{"after", 4}}));
}

// Key and value depend on the index alone, so the parent can work out what the child wrote without
// being told. Odd indexes give strings and even ones integers: 3 gives "9", 4 gives 12.
std::string killKey(int i) { return "key" + std::to_string(i); }
Value killValue(int i) {
  return i % 2 ? Value(std::to_string(i * 3)) : Value(static_cast<int32_t>(i * 3));
}

// The child sends one byte through the pipe after each set that returned, so the bytes count the
// writes that must be in the file. The parent kills it in mid-work and then looks for each of
// them.
TEST_F(PrefsStoreTest, EveryCompletedSetSurvivesAKill) {
  constexpr int kKillAfter = 150;  // completions seen before the kill
  const std::string path = file("prefs.db");
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Never returns into the test runner; it sets keys until killed.
    close(done[0]);
    // Opened after the fork, because a SQLite connection must not be carried from one process into
    // another.
    auto store = PrefsStore::openFile(path);
    if (!store.ok()) _exit(2);
    // The bound is far beyond what is needed; the child is meant to be stopped by the signal and
    // not by reaching the end.
    for (int i = 0; i < 10'000'000; ++i) {
      const Value value = killValue(i);
      if (value.index() == 0) {
        (*store)->setInt(killKey(i), std::get<int32_t>(value));
      } else {
        (*store)->setString(killKey(i), std::get<std::string>(value));
      }
      if ((*store)->lastWriteError()) _exit(3);
      const char byte = 1;
      // Sent after the set and the error check, never before, so a byte cannot stand for a write
      // that was still going on.
      if (write(done[1], &byte, 1) != 1) _exit(4);
    }
    _exit(0);
  }
  // The parent must give up its own copy of the write end. Otherwise read would never report the
  // end of the pipe, and the loop that drains it would wait forever after the child's death.
  close(done[1]);
  int completed = 0;
  char byte;
  while (completed < kKillAfter && read(done[0], &byte, 1) == 1) ++completed;
  // SIGKILL cannot be caught, so the child gets no chance to close the store or save anything on
  // the way out.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  while (read(done[0], &byte, 1) == 1) ++completed;  // sent before it died
  close(done[0]);
  // A child that ended by itself met an error, with exit code 2, 3 or 4 telling which step failed,
  // and the kill would not have been tested.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "child ended on its own, status " << status;

  auto store = open(path);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < completed; ++i) {
    const Value value = killValue(i);
    if (value.index() == 0) {
      // The fallback -1 cannot be a real value, since these are 3 times an index from 0 up, so a
      // lost key is noticed even at index 0.
      ASSERT_EQ(store->getInt(killKey(i), -1), std::get<int32_t>(value)) << killKey(i);
    } else {
      ASSERT_EQ(store->getString(killKey(i), "missing"), std::get<std::string>(value))
          << killKey(i);
    }
  }
  // The set in flight at the kill may or may not have landed; nothing else may.
  EXPECT_LE(store->entries().size(), static_cast<size_t>(completed) + 1);
}

}  // namespace
}  // namespace engine
