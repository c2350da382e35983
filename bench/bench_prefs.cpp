// Preference store costs: a durable set on a real file (budget 100 us) and a
// cached read (budget 2 us). BM_WalCommit shows what each SQLite synchronous
// level costs on this disk, which is what picked the store's setting.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// A real directory on the disk the game would use, not a RAM-backed one.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string. On failure path_ stays empty, which is what ok() reports.
    std::string pattern = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    // The overload taking an error code reports a failed removal instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  bool ok() const { return !path_.empty(); }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// On failure the benchmark is already marked as skipped when null comes back, so callers just
// return. Callers declare the directory before the store: locals are destroyed in reverse, so the
// store goes before its files are removed.
std::unique_ptr<engine::PrefsStore> openIn(const ScratchDir& dir, benchmark::State& state) {
  if (!dir.ok()) {
    state.SkipWithError("no scratch directory");
    return nullptr;
  }
  auto store = engine::PrefsStore::openFile(dir.file("prefs.db"));
  if (!store) {
    state.SkipWithError(store.error().c_str());
    return nullptr;
  }
  return std::move(store.value());
}

void BM_PrefsSetIntFile(benchmark::State& state) {
  ScratchDir dir;
  auto store = openIn(dir, state);
  if (!store) return;
  int32_t volume = 0;
  // The value goes up each time, so no write repeats the one before it.
  for (auto _ : state) store->setInt("audio.volume", ++volume);
  if (store->lastWriteError()) state.SkipWithError(store->lastWriteError()->c_str());
}
BENCHMARK(BM_PrefsSetIntFile);

void BM_PrefsSetStringFile(benchmark::State& state) {
  ScratchDir dir;
  auto store = openIn(dir, state);
  if (!store) return;
  const std::string names[] = {"Ada", "Grace", "Barbara"};
  size_t i = 0;
  for (auto _ : state) store->setString("player.name", names[i++ % 3]);
  if (store->lastWriteError()) state.SkipWithError(store->lastWriteError()->c_str());
}
BENCHMARK(BM_PrefsSetStringFile);

void BM_PrefsGetIntWarm(benchmark::State& state) {
  ScratchDir dir;
  auto store = openIn(dir, state);
  if (!store) return;
  // The keys are built and stored before timing starts, so the loop pays for neither string
  // building nor writes.
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) {
    keys.push_back("level." + std::to_string(i) + ".best");
    store->setInt(keys.back(), i);
  }
  size_t i = 0;
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from discarding a read whose result is otherwise unused.
    benchmark::DoNotOptimize(store->getInt(std::string_view(keys[i]), -1));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefsGetIntWarm);

// One autocommit upsert in WAL mode at synchronous = OFF (0), NORMAL (1), FULL (2).
void BM_WalCommit(benchmark::State& state) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  const std::string setup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = " +
                            std::to_string(state.range(0)) +
                            "; CREATE TABLE t (k TEXT PRIMARY KEY, v INTEGER)";
  // The chain stops at the first failure, and its order matters: the upsert compiles only once the
  // table exists.
  if (!dir.ok() || sqlite3_open(dir.file("raw.db").c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db,
                         "INSERT INTO t VALUES (?1, ?2) ON CONFLICT (k) DO UPDATE SET v = "
                         "excluded.v",
                         -1, &upsert, nullptr) != SQLITE_OK) {
    // A failed open normally still yields a handle that carries the message; db is null when there
    // was no directory to open in.
    state.SkipWithError(db ? sqlite3_errmsg(db) : "cannot open");
  } else {
    int value = 0;
    for (auto _ : state) {
      // SQLITE_STATIC makes SQLite use the text without copying it, which holds because a literal
      // outlives the statement.
      sqlite3_bind_text(upsert, 1, "audio.volume", -1, SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, ++value);
      if (sqlite3_step(upsert) != SQLITE_DONE) {
        state.SkipWithError(sqlite3_errmsg(db));
        break;
      }
      // Without the reset, the next round's binds would be refused, as the statement has already
      // been stepped.
      sqlite3_reset(upsert);
    }
  }
  // The statement goes first, because sqlite3_close refuses while one is still open. Both calls
  // accept null, so the failure paths end here too.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_WalCommit)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
