/*
 * Exercises the dependency check that AnalyticsManager begins when its scene runs and that ends at
 * a time the frames do not control. Its outcome shows in two places, a log line and app(), so the
 * tests first wait for the line and then read the pointer.
 */
#include "core/analytics_manager.h"

#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "support/local_server.h"

namespace {

using game::AnalyticsManager;

class AnalyticsManagerTest : public testing_support::EngineTest {
 protected:
  AnalyticsManager& open() {
    openScene(R"({"objects": [{"name": "Analytics", "components": [{"kind": "AnalyticsManager"}]}]})");
    return *object("Analytics").getComponent<AnalyticsManager>();
  }
};

TEST_F(AnalyticsManagerTest, TheCheckSetsTheAppOrWritesTheStatus) {
  struct Case {
    std::string file;
    std::string line;
    bool app;
  } cases[] = {
      {"", "Analytics service loaded.", true},
      {"/no-such-folder/events.jsonl",
       "Could not resolve all analytics service dependencies: unavailable (the events file cannot be written)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Both rows use the same engine, so old lines are cleared before counting, and the file is set
    // before the scene opens so that the new check meets it.
    eng().log().clear();
    eng().services().analytics->setFile(c.file);
    AnalyticsManager& m = open();
    ticks(1);
    ASSERT_TRUE(testing_support::tickUntil(eng(), [&] { return eng().log().count(c.line) == 1; }));
    EXPECT_EQ(m.app() != nullptr, c.app);
  }
}

TEST(AnalyticsManagerTeardown, AManagerGoneBeforeItsCheckEndsIsNotTouched) {
  // The check may still run when the component and its world go: it holds
  // only the shared state block (run under the address sanitizer).
  game::registerCoreKinds(engine::Registry::global());
  // Whether the check ends before or after the destruction varies from run to run; twenty rounds
  // give both orders a chance.
  for (int i = 0; i < 20; ++i) {
    engine::Engine::Config config;
    config.echoLog = false;
    engine::Engine e(std::move(config));
    auto& o = e.world().createObject("Analytics");
    o.addComponent<AnalyticsManager>();
    e.tick();
    o.destroy();
    e.tick();
  }
}

}  // namespace
