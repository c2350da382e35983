/*
 * Follows a configuration from a local server through the remote config service and
 * RemoteConfigManager into RemoteDataHandler. A test prepares the answer, configures the service
 * and then opens the scene; that order matters, because the manager starts its fetch once the
 * scene runs. applied() ticks until the result has been logged, after which the log tells whether
 * new, cached or default settings were used and the holder shows what arrived. Manager and holder
 * are both reached through statics, so they are forgotten between tests and between cases.
 */
#include "core/remote_config_manager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/remote_data_handler.h"
#include "support/engine_fixture.h"
#include "support/local_server.h"

namespace {

using game::RemoteConfigManager;
using game::RemoteDataHandler;
using nlohmann::json;
using testing_support::LocalServer;

// These must match the logged lines letter for letter, since whole lines are compared.
const char* kNewSettings = "New settings loaded this session; update values accordingly.";
const char* kCached = "No settings loaded this session; using cached values from a previous session.";
const char* kDefault = "No settings loaded this session; using default values.";

// nlohmann::json keeps object keys sorted, so a parsed copy dumps to the same text as this value.
// That lets a test compare complete log lines.
json twoGames() {
  return json{{"isVideoPromo", "false"},
              {"games",
               {{{"game_img", "http://127.0.0.1/a.png"}, {"game_video", ""}, {"game_name", "Alpha"}, {"game_id", "com.a"}, {"description", "first"}},
                {{"game_img", "http://127.0.0.1/b.png"}, {"game_video", ""}, {"game_name", "Beta"}, {"game_id", "com.b"}, {"description", "second"}}}}};
}

class RemoteConfigTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    forget();
    // Process id and test name keep test runs in parallel from sharing a cache file.
    dir_ = std::filesystem::temp_directory_path() /
           ("rooster-config-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left this directory behind, and an old cache file would
    // change which settings are used.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    forget();
    std::filesystem::remove_all(dir_);
  }
  // A manager or holder still registered would make the next one give way to it, as
  // SecondHolderAndManagerGiveWay shows.
  static void forget() {
    RemoteConfigManager::forgetInstance();
    RemoteDataHandler::instance = nullptr;
  }

  std::string cacheFile() const { return (dir_ / "remote_config.json").string(); }
  // Has to run before openServices, which sets the fetch going. Without cache the file name is
  // left as Settings has it.
  void configure(const std::string& url, bool cache = true) {
    engine::RemoteConfigService::Settings s;
    s.url = url;
    if (cache) s.cacheFile = cacheFile();
    // Short limits, so that the case with a held answer ends after about half a second.
    s.limits.readTimeoutMs = 500;
    s.limits.totalTimeoutMs = 2000;
    eng().services().remoteConfig->configure(s);
  }
  // The extra text follows the Services object directly and so must begin with a comma.
  void openServices(const std::string& more = "") {
    openScene(R"({"objects": [{"name": "Services", "components": [{"kind": "RemoteDataHandler"},
                 {"kind": "RemoteConfigManager"}]})" + more + "]}");
  }
  // Ticks until a fetch has been applied (its configuration line written).
  bool applied(int count = 1) {
    // The line is also written for cached and default settings, so this wait works when the fetch
    // fails. Lines count from the last clearing of the log.
    return testing_support::tickUntil(eng(), [&] { return eng().log().countContaining("Remote configuration: {") >= count; });
  }
  RemoteDataHandler& holder() { return *RemoteDataHandler::instance.get(); }
  int errors() {
    int n = 0;
    for (const auto& l : eng().log().lines()) n += l.level == engine::LogLevel::Error;
    return n;
  }
  std::vector<std::string> infoLines() {
    std::vector<std::string> out;
    for (const auto& l : eng().log().lines())
      if (l.level == engine::LogLevel::Info) out.push_back(l.text);
    return out;
  }

  LocalServer server;
  std::filesystem::path dir_;
};

TEST_F(RemoteConfigTest, RemoteValuesReachTheHolderInOrderAndAreSaved) {
  json doc{{"CrosspromoSettings", twoGames()}, {"other", 5}};
  server.serve("/config", doc.dump());
  configure(server.url("/config"));
  openServices();
  ASSERT_TRUE(applied());
  auto lines = infoLines();
  auto at = std::find(lines.begin(), lines.end(), "Remote configuration: " + doc.dump());
  ASSERT_NE(at, lines.end());
  // Makes sure that at[1] and at[2] exist before they are read.
  ASSERT_GE(lines.end() - at, 3);
  EXPECT_EQ(at[1], kNewSettings);
  EXPECT_EQ(at[2], "CrosspromoSettings: " + twoGames().dump());
  ASSERT_EQ(holder().games.size(), 2u);
  EXPECT_EQ(holder().games[0].game_name, "Alpha");
  EXPECT_EQ(holder().games[1].game_id, "com.b");
  EXPECT_EQ(holder().games[1].description, "second");
  EXPECT_EQ(holder().isVideoPromo, "false");
  EXPECT_EQ(errors(), 0);
  EXPECT_TRUE(std::filesystem::exists(cacheFile()));
}

// The inner dump() turns the settings into a JSON string, so the value has to be parsed a second
// time to reach the games.
TEST_F(RemoteConfigTest, TheValueMayBeATextHoldingTheObject) {
  server.serve("/config", json{{"CrosspromoSettings", twoGames().dump()}}.dump());
  configure(server.url("/config"));
  openServices();
  ASSERT_TRUE(applied());
  EXPECT_EQ(holder().games.size(), 2u);
}

TEST_F(RemoteConfigTest, ACopyFromAnEarlierSessionIsUsedWhenTheServerIsDown) {
  // The file stands in place before the service is configured, as if an earlier session had saved
  // it.
  std::ofstream(cacheFile()) << json{{"CrosspromoSettings", twoGames()}}.dump();
  // Port 1 on the local machine is expected to have no listener, so the connection fails quickly.
  configure("http://127.0.0.1:1/config");
  openServices();
  ASSERT_TRUE(applied());
  EXPECT_EQ(eng().log().count(kCached), 1);
  EXPECT_EQ(eng().log().countContaining("CrosspromoSettings: "), 0) << "cached values are only logged";
  EXPECT_TRUE(holder().games.empty());
  EXPECT_EQ(eng().log().countContaining("could not connect"), 1);
}

// An empty address counts as nothing to fetch: the defaults are applied without an error line.
TEST_F(RemoteConfigTest, WithoutServerOrCopyTheDefaultsStay) {
  configure("", false);
  openServices();
  ASSERT_TRUE(applied());
  EXPECT_EQ(eng().log().count(kDefault), 1);
  EXPECT_EQ(errors(), 0) << "no address is no fault";
  EXPECT_TRUE(holder().games.empty());
}

// Each bad answer: one error line, the defaults stay, the game goes on.
TEST_F(RemoteConfigTest, BadAnswersApplyNothing) {
  struct Case {
    std::string name;
    std::string path;
    std::string error;
  } cases[] = {
      {"missing", "/missing", "status 404"},
      {"garbage", "/garbage", "larger than"},
      {"malformed", "/malformed", "not valid JSON"},
      {"list", "/list", "must be a JSON object"},
      {"slow", "/slow", "stalled"},
  };
  // The body is a valid empty object, so it is the status alone that rejects this answer.
  server.serve("/missing", "{}", "application/json", 404);
  server.serve("/garbage", std::string(10u << 20, '\x7f'), "application/octet-stream");
  server.serve("/malformed", "{\"CrosspromoSettings\": {\"games\": [");
  server.serve("/list", "[1, 2]");
  // Held and not released in this test, so the read timeout of 500 ms ends the fetch as stalled.
  server.serveHeld("/slow", "{}");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng().log().clear();
    forget();
    configure(server.url(c.path), false);
    openServices();
    ASSERT_TRUE(applied());
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(eng().log().countContaining(c.error), 1);
    EXPECT_EQ(eng().log().count(kDefault), 1);
    EXPECT_TRUE(holder().games.empty());
  }
}

TEST_F(RemoteConfigTest, BadCrosspromoValues) {
  struct Case {
    std::string name;
    json value;
    // The last row expects three errors for its three wrong kinds: a boolean flag, a number as
    // name and a text in place of a game. That text still takes a place in the list, hence two
    // games.
    int errors;
    size_t games;
    std::string isVideoPromo;
  } cases[] = {
      {"only games", json{{"games", twoGames()["games"]}}, 0, 2, "false"},
      {"empty games", json{{"isVideoPromo", "true"}, {"games", json::array()}}, 0, 0, "true"},
      {"malformed text", "{\"games\": [", 1, 0, "false"},
      {"a number", 5, 0, 0, "false"},  // not a value of the kinds read: missing
      {"wrong kinds", json{{"isVideoPromo", true}, {"games", {{{"game_name", 3}, {"game_id", "com.c"}}, "x"}}}, 3, 2, "false"},
  };
  // The checks after the loop read the holder left by the last row, so "wrong kinds" has to stay
  // last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng().log().clear();
    forget();
    // The distance from the start of the array is the index of the case, which gives each one its
    // own path: /c0, /c1 and so on.
    std::string path = "/c" + std::to_string(&c - cases);
    server.serve(path, json{{"CrosspromoSettings", c.value}}.dump());
    configure(server.url(path), false);
    openServices();
    ASSERT_TRUE(applied());
    EXPECT_EQ(errors(), c.errors);
    EXPECT_EQ(holder().games.size(), c.games);
    EXPECT_EQ(holder().isVideoPromo, c.isVideoPromo);
  }
  // A member of the wrong kind counts as missing: the rest of the game stays.
  EXPECT_EQ(holder().games[0].game_name, "");
  EXPECT_EQ(holder().games[0].game_id, "com.c");
}

TEST_F(RemoteConfigTest, SecondHolderAndManagerGiveWay) {
  server.serve("/config", json{{"CrosspromoSettings", twoGames()}}.dump());
  configure(server.url("/config"));
  openServices(R"(, {"name": "Late", "components": [{"kind": "RemoteDataHandler"}, {"kind": "RemoteConfigManager"}]})");
  ticks(1);
  // The Services object comes first in the scene, so its pair registers first and keeps its place.
  EXPECT_EQ(RemoteConfigManager::Instance()->object().name(), "Services");
  EXPECT_EQ(RemoteDataHandler::instance.get()->object().name(), "Services");
  ASSERT_TRUE(applied());
  // Two more frames give a second apply the chance to show up before the lines are counted.
  ticks(2);
  EXPECT_EQ(eng().log().count(kNewSettings), 1) << "one manager, one fetch, one apply";
  EXPECT_EQ(eng().services().remoteConfig->subscriberCount(), 1u);
  EXPECT_EQ(holder().games.size(), 2u);
}

TEST_F(RemoteConfigTest, AManagerGoneBeforeItsFetchEndsIsNotCalled) {
  server.serveHeld("/config", json{{"CrosspromoSettings", twoGames()}}.dump());
  configure(server.url("/config"));
  // Holder and manager sit on separate objects here, so the holder survives the manager's
  // destruction and can show that nothing reached it.
  openScene(R"({"objects": [{"name": "Holder", "components": [{"kind": "RemoteDataHandler"}]},
                            {"name": "Manager", "components": [{"kind": "RemoteConfigManager"}]}]})");
  ASSERT_TRUE(testing_support::tickUntil(eng(), [&] { return server.holding() == 1; }));
  ticks(30);  // frames go on while the server holds the answer
  EXPECT_EQ(server.holding(), 1);
  RemoteConfigManager::Instance()->object().destroy();
  ticks(1);
  // The manager must unsubscribe when destroyed, or the service would later call an object that is
  // gone.
  EXPECT_EQ(eng().services().remoteConfig->subscriberCount(), 0u);
  server.release();
  // The fetch itself runs on without the manager, so its end is awaited before checking that
  // nothing was applied.
  ASSERT_TRUE(testing_support::tickUntil(eng(), [&] { return !eng().services().remoteConfig->fetching(); }));
  ticks(2);
  EXPECT_EQ(eng().log().count(kNewSettings), 0);
  EXPECT_TRUE(holder().games.empty());
}

TEST_F(RemoteConfigTest, StartUpFailureStopsBeforeTheFetch) {
  server.serve("/config", json{{"CrosspromoSettings", twoGames()}}.dump());
  engine::RemoteConfigService::Settings s;
  s.url = server.url("/config");
  s.startupError = "the services are switched off";
  eng().services().remoteConfig->configure(s);
  openServices();
  // applied() would wait in vain here, since no configuration line is written; a fixed number of
  // frames is used instead.
  ticks(10);
  EXPECT_EQ(eng().log().count("Remote configuration services could not start: the services are switched off"), 1);
  EXPECT_FALSE(eng().services().remoteConfig->fetching());
  EXPECT_EQ(eng().services().remoteConfig->subscriberCount(), 0u);
  // The address is valid and served, so zero hits show that the startup error stopped the fetch.
  EXPECT_EQ(server.hits(), 0);
}

TEST_F(RemoteConfigTest, WithoutAConnectionItStillFetchesButSignsNoOneIn) {
  // The network status is replaced before the scene opens, so the manager finds it when it starts.
  eng().services().network = std::make_unique<engine::FixedNetworkStatus>(engine::Reachability::NotReachable);
  configure("", false);
  openServices();
  ASSERT_TRUE(applied());
  EXPECT_FALSE(eng().services().remoteConfig->signedIn());
  EXPECT_EQ(eng().log().count(kDefault), 1);
}

}  // namespace
