// Scripted runs of the whole game against a local configuration server:
// the same set-up as the rooster executable's headless run, in process, so
// the tile, the holder and the opened links can be looked at afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "app/game.h"
#include "app/script.h"
#include "app/window.h"
#include "core/load_crosspromo.h"
#include "core/remote_config_manager.h"
#include "core/remote_data_handler.h"
#include "core/static_variables.h"
#include "core/ads_manager.h"
#include "support/crosspromo_run.h"
#include "support/local_server.h"

namespace {

using nlohmann::json;
using testing_support::LocalServer;

class ServicesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("rooster-run-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    app::registerGameKinds();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // One launch: options as on the command line, then the script's lines;
  // `look` sees the engine before it goes.
  void launch(std::vector<std::string> args, const std::string& script,
              const std::function<void(engine::Engine&)>& look = {}) {
    args.insert(args.begin(), {"rooster", "--script", "-", "--prefs", (dir_ / "prefs.db").string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    auto options = app::parseOptions(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(options) << options.error();
    auto prefs = app::openPrefs(options.value());
    ASSERT_TRUE(prefs) << prefs.error();
    engine::Engine::Config config;
    config.prefs = std::move(prefs.value());
    config.echoLog = false;
    engine::Engine e(std::move(config));
    app::configureServices(e, options.value());
    app::prepareHeadless(e);
    auto started = app::startGame(e, options.value());
    ASSERT_TRUE(started) << started.error();
    app::ScriptRunner runner(e);
    std::istringstream in(script);
    auto ran = runner.run(in, "script");
    ASSERT_TRUE(ran) << ran.error();
    if (look) look(e);
  }

  std::filesystem::path dir_;
  LocalServer server;
};

// The fetch ends on another thread: tick until its line is there.
bool logged(engine::Engine& e, const std::string& text) {
  return testing_support::tickUntil(e, [&] { return e.log().countContaining(text) > 0; });
}

TEST_F(ServicesRun, RemoteThenCachedOnTheNextLaunch) {
  server.serve("/config", testing_support::twoGamesConfig(server));
  server.serve("/a.png", testing_support::assetBytes("pictures/arrow.png"), "image/png");
  server.serve("/b.png", testing_support::assetBytes("pictures/button.png"), "image/png");
  launch({"--config-url", server.url("/config")}, testing_support::kToStartScreen, [&](engine::Engine& e) {
           ASSERT_TRUE(logged(e, "New settings loaded this session; update values accordingly."));
           auto* holder = game::RemoteDataHandler::instance.get();
           ASSERT_NE(holder, nullptr);
           ASSERT_EQ(holder->games.size(), 2u);
           EXPECT_EQ(holder->games[0].game_name, "Game a");
           EXPECT_EQ(holder->games[1].game_name, "Game b");
           ASSERT_TRUE(testing_support::tickUntil(e, [&] {
             auto* o = e.world().find("GameImage");
             return o && o->getComponent<engine::RawImage>()->hasTexture();
           }));
           std::string name = e.world().find("GameName")->getComponent<engine::Label>()->text;
           ASSERT_TRUE(name == "Game a" || name == "Game b") << name;
           auto s = app::tapObject(e, "GameImage");
           ASSERT_TRUE(s) << s.error();
           e.tick();
           auto& opened = static_cast<engine::RecordingLinkOpener&>(*e.services().links).opened;
           auto* tile = e.world().find("Crosspromo")->getComponent<game::LoadCrosspromo>();
           EXPECT_EQ(opened, std::vector<std::string>{tile->link_prefix + "com.rooster." + name.substr(5)});
         });
  server.stop();
  launch({"--config-url", server.url("/config")}, testing_support::kToStartScreen, [&](engine::Engine& e) {
    ASSERT_TRUE(logged(e, "No settings loaded this session; using cached values from a previous session."));
    EXPECT_TRUE(game::RemoteDataHandler::instance.get()->games.empty()); });
}

TEST_F(ServicesRun, NoServerAndNoCopyGivesTheDefaults) {
  launch({}, testing_support::kToStartScreen, [&](engine::Engine& e) {
           ASSERT_TRUE(logged(e, "No settings loaded this session; using default values."));
           EXPECT_EQ(e.world().find("GameName")->getComponent<engine::Label>()->text, "");
           EXPECT_FALSE(std::filesystem::exists(dir_ / "remote_config.json"));
         });
}

// A game id that would change the store address: an error line, no link.
TEST_F(ServicesRun, UnsafeGameIdsOpenNothing) {
  json doc = json::parse(testing_support::twoGamesConfig(server));
  for (auto& g : doc["CrosspromoSettings"]["games"]) g["game_id"] = "com.a&x=/../b c";
  server.serve("/config", doc.dump());
  launch({"--config-url", server.url("/config")}, testing_support::kToStartScreen, [&](engine::Engine& e) {
    ASSERT_TRUE(logged(e, "refused the game id"));
    ASSERT_TRUE(app::tapObject(e, "GameImage"));
    e.tick();
    EXPECT_TRUE(static_cast<engine::RecordingLinkOpener&>(*e.services().links).opened.empty());
  });
}

// The game goes on while the configuration server holds its answer.
TEST_F(ServicesRun, AStalledServerHoldsUpNoFrame) {
  server.serveHeld("/config", testing_support::twoGamesConfig(server));
  launch({"--config-url", server.url("/config")}, std::string(testing_support::kToStartScreen) + "wait 2\n", [&](engine::Engine& e) {
    // Headless frames outrun the fetch thread on a loaded machine: wait, in
    // real time, for the request to reach the server, then play on.
    for (int i = 0; i < 1000 && server.holding() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.holding(), 1) << "the fetch reached the server";
    e.runFor(2.0);
    EXPECT_EQ(server.holding(), 1) << "the answer is still held back";
    EXPECT_EQ(e.scenes().activeName(), "StartScene");
  });
}

}  // namespace
