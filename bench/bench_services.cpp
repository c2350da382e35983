// The online services on the game thread: what raising an analytics event
// costs its caller, and the start screen's frame while the configuration
// server (or the picture server) holds its answer, beside the same frame
// with no server at all.
//
// Budgets: an event 1 us; a start-screen frame 50 us, the slowest one
// included, with or without a stalled server.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "app/game.h"
#include "app/script.h"
#include "bench/shipped_game.h"
#include "core/ads_manager.h"
#include "core/remote_config_manager.h"
#include "core/remote_data_handler.h"
#include "support/crosspromo_run.h"
#include "support/local_server.h"
#include "world/analytics_events.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMicros = 50.0;

double threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::string scratchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))).string();
}

// The whole path a game event takes on the caller's thread: the log line
// and the queued line for the events file. `echo` adds the log's copy to
// standard error, as in the window (run with 2>/dev/null or to a file).
void BM_AnalyticsEvent(benchmark::State& state) {
  bool echo = state.range(0) != 0;
  state.SetLabel(echo ? "log echoed to stderr" : "log kept in memory");
  engine::Engine::Config config;
  config.echoLog = echo;
  engine::Engine e(std::move(config));
  std::string file = scratchFile("rooster-bench-events");
  e.services().analytics->setFile(file);
  int32_t coins = 0;
  for (auto _ : state) game::logEvent("EarnCurrency", "earn_virtual_currenty", ++coins);
  e.services().analytics->flush();
  std::filesystem::remove(file);
}
BENCHMARK(BM_AnalyticsEvent)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The service's part alone: queueing one event for the writer thread.
void BM_AnalyticsQueue(benchmark::State& state) {
  engine::AnalyticsService service;
  std::string file = scratchFile("rooster-bench-queue");
  service.setFile(file);
  int64_t n = 0;
  for (auto _ : state) service.logEvent("EarnCurrency", "earn_virtual_currenty", ++n, 1.5);
  service.flush();
  std::filesystem::remove(file);
}
BENCHMARK(BM_AnalyticsQueue)->Unit(benchmark::kNanosecond);

enum class Server { None, ConfigHeld, PicturesHeld };

// A launch as the headless runner makes it, to the start screen's menu with
// its tile, past the consent and the intro cut-scene.
struct StartScreen {
  explicit StartScreen(Server kind) : engine(bench::quietEngine()) {
    bench::freshGame();
    game::AdsManager::forgetService();
    game::RemoteConfigManager::forgetInstance();
    game::RemoteDataHandler::instance = nullptr;
    app::Options options;
    options.script = "-";
    options.dataDir = ROOSTER_SOURCE_DIR;
    if (kind == Server::ConfigHeld) server.serveHeld("/config", testing_support::twoGamesConfig(server));
    if (kind == Server::PicturesHeld) {
      server.serve("/config", testing_support::twoGamesConfig(server));
      server.serveHeld("/a.png", testing_support::assetBytes("pictures/arrow.png"), "image/png");
      server.serveHeld("/b.png", testing_support::assetBytes("pictures/button.png"), "image/png");
    }
    if (kind != Server::None) options.configUrl = server.url("/config");
    app::configureServices(engine, options);
    app::prepareHeadless(engine);
    std::istringstream script(testing_support::kToStartScreen);
    app::ScriptRunner runner(engine);
    ok = app::startGame(engine, options).ok() && runner.run(script, "start").ok();
  }
  // Held answers end when the server goes: release it before the engine.
  ~StartScreen() { server.stop(); }

  testing_support::LocalServer server;
  engine::Engine engine;
  bool ok = false;
};

// Frames of the start screen; the slowest frame is what a waiting frame
// would show. The answer must still be held at the end, or the figure would
// not be of a stalled server.
void BM_StartScreenFrame(benchmark::State& state) {
  auto kind = static_cast<Server>(state.range(0));
  const char* labels[] = {"no server", "configuration held", "pictures held"};
  state.SetLabel(labels[state.range(0)]);
  StartScreen screen(kind);
  if (!screen.ok) return state.SkipWithError("the start screen did not open");
  // The request leaves on a worker thread, which may not have run yet.
  if (kind != Server::None &&
      !testing_support::tickUntil(screen.engine, [&] { return screen.server.holding() > 0; }))
    return state.SkipWithError("no request reached the server");
  // Wall time and the game thread's own CPU time of each frame: a frame
  // that waited would show in the first and not in the second; one that
  // another thread of the process pushed off its core shows in both runs
  // with no server too.
  std::vector<double> frames, cpu;
  frames.reserve(1 << 21);
  cpu.reserve(1 << 21);
  int overBudget = 0;
  for (auto _ : state) {
    double c0 = threadCpuMicros();
    auto t0 = Clock::now();
    screen.engine.tick();
    double wall = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    double c1 = threadCpuMicros();
    state.SetIterationTime(wall / 1e6);
    cpu.push_back(c1 - c0);
    frames.push_back(wall);
    overBudget += wall > kFrameBudgetMicros;
  }
  if (kind != Server::None && screen.server.holding() == 0) return state.SkipWithError("the server answered meanwhile");
  if (screen.engine.scenes().activeName() != "StartScene") return state.SkipWithError("the start screen was left");
  std::sort(frames.begin(), frames.end());
  state.counters["p99 us"] = frames[frames.size() * 99 / 100];
  state.counters["max us"] = frames.back();
  state.counters["max cpu us"] = *std::max_element(cpu.begin(), cpu.end());
  state.counters["over 50us"] = overBudget;
  state.counters["held"] = screen.server.holding();
}
// Each frame is 1/60 s of game time but takes microseconds here, and every
// 3 game seconds the tile starts another download that the picture server
// holds: a fixed count of frames keeps those to a hundred.
BENCHMARK(BM_StartScreenFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartScreenFrame)->Arg(2)->Iterations(18000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
