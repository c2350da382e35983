/*
 * Asks for scene changes from inside hooks and between ticks, and checks when they take effect,
 * what the outgoing and incoming objects are told, and what stays in the world. load() and
 * loadInBackground() only file a request, which later ticks carry out, while open() switches
 * before it returns. Requests that cannot be met must leave the active scene running. Each test
 * starts from scene One, already started, with an empty event log.
 */
#include "engine/scene/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/support/spy.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using engine::BackgroundLoad;

class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    // The list order matters, since some tests load by index: One is 0, Two is 1. Bad can be asked
    // for by name, but fails when it is built because its component kind does not exist.
    setScenes({{"One", R"({"objects": [{"name": "A", "components": [{"kind": "TestSpy"}]}]})"},
               {"Two", R"({"objects": [{"name": "B", "components": [{"kind": "TestSpy"}]}]})"},
               {"Bad", R"({"objects": [{"name": "X", "components": [{"kind": "NoSuchKind"}]}]})"}});
    ASSERT_TRUE(scenes().open("One").ok());
    // Gets A's start out of the way, so that the log emptied below holds only what a test itself
    // causes.
    tick();
    logSteps() = false;
    takeEvents();
  }
  int countNamed(std::string_view name) {
    int n = 0;
    // Objects marked as destroyed can still be listed until they are freed, so they are left out.
    // The condition is true or false and adds 1 or 0.
    for (auto* o : world().objects()) n += !o->destroyed() && o->name() == name;
    return n;
  }
};

// The frame that asks for the load runs to its end, A.after included, before the old scene is torn
// down. B wakes in that same tick and so reads the 7 stored after load() was called, but its start
// and steps wait for the next tick.
TEST_F(SceneManagerTest, LoadTakesEffectAfterTheFrameSoLaterWritesReachTheNextScene) {
  actions()["A.frame"] = [this](Spy&) {
    scenes().load("Two");
    eng().prefs().setInt("handoff", 7);
    events().push_back("load asked");
  };
  actions()["B.wake"] = [this](Spy&) { events().push_back("B reads " + std::to_string(eng().prefs().getInt("handoff"))); };
  // SetUp switched step entries off, and this test needs them to show that A.after still runs.
  logSteps() = true;
  tick();
  events().push_back("tick");
  tick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.physics", "A.frame", "load asked", "A.after",
                            "A.disabled", "A.destroyed", "B.wake", "B reads 7", "B.enabled",
                            "tick",
                            "B.start", "B.physics", "B.frame", "B.after",
                        }));
  EXPECT_EQ(scenes().activeName(), "Two");
  EXPECT_EQ(scenes().activeIndex(), 1);

  // Asked for between ticks, the load stays pending and Two stays active until the next tick.
  scenes().load(0);
  EXPECT_TRUE(scenes().loadPending());
  EXPECT_EQ(scenes().activeName(), "Two");
  tick();
  EXPECT_EQ(scenes().activeName(), "One");
  EXPECT_NE(world().find("A"), nullptr);
  EXPECT_EQ(world().find("B"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneLogsAnErrorAndChangesNothing) {
  scenes().load("Nowhere");
  // The list has three scenes, 0 to 2, so 3 is the first index past its end.
  scenes().load(3);
  scenes().load(-1);
  EXPECT_EQ(scenes().loadInBackground("Nowhere"), nullptr);
  EXPECT_EQ(scenes().loadInBackground(7), nullptr);
  EXPECT_FALSE(scenes().loadPending());
  // Three calls to load() and two to loadInBackground(), one log line each. The count is taken
  // before open() is tried, which hands its error back to the caller.
  EXPECT_EQ(log().countContaining("not in the build list"), 5);
  EXPECT_FALSE(scenes().open("Nowhere").ok());
  tick();
  EXPECT_EQ(scenes().activeName(), "One");
  EXPECT_TRUE(events().empty());
}

TEST_F(SceneManagerTest, FailedLoadLogsTheFaultAndKeepsTheActiveScene) {
  scenes().load("Bad");
  actions()["A.frame"] = [](Spy&) { events().push_back("A runs"); };
  tick();
  // A second tick shows that a failed request is dropped, not tried again: each message is still
  // counted once, and A has run in both ticks.
  tick();
  EXPECT_EQ(log().countContaining("scene 'Bad'"), 1);
  EXPECT_EQ(log().countContaining("NoSuchKind"), 1);
  EXPECT_EQ(scenes().activeName(), "One");
  EXPECT_EQ(world().find("X"), nullptr);
  EXPECT_THAT(events(), ElementsAre("A runs", "A runs"));
}

// Until activation is allowed, progress must rise with every tick, then stop at kHeldProgress and
// stay there. The first value is read before any tick.
TEST_F(SceneManagerTest, HeldBackgroundLoadRisesToExactlyTheHeldProgressUntilAllowedIn) {
  auto load = scenes().loadInBackground("Two");
  ASSERT_NE(load, nullptr);
  load->setAllowActivation(false);
  std::vector<float> seen{load->progress()};
  for (int i = 0; i < 8; ++i) {
    tick();
    seen.push_back(load->progress());
  }
  for (size_t i = 1; i < seen.size(); ++i) {
    // Compared exactly, not nearly: once the held value is reached it must not drift, and before
    // that each reading must be greater than the last.
    if (seen[i - 1] == BackgroundLoad::kHeldProgress) EXPECT_EQ(seen[i], BackgroundLoad::kHeldProgress) << i;
    else EXPECT_GT(seen[i], seen[i - 1]) << i;
  }
  // Without this the loop would also pass if progress were still climbing after eight ticks.
  EXPECT_EQ(seen.back(), BackgroundLoad::kHeldProgress);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(scenes().activeName(), "One");
  EXPECT_TRUE(events().empty());

  load->overrideProgress(0.25f);
  EXPECT_EQ(load->progress(), 0.25f);
  tick();
  EXPECT_EQ(load->progress(), BackgroundLoad::kHeldProgress) << "an override lasts until the load's next frame";

  load->setAllowActivation(true);
  tick();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(scenes().activeName(), "Two");
  EXPECT_THAT(events(), ElementsAre("A.disabled", "A.destroyed", "B.wake", "B.enabled"));
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndEachLoadAddsAnother) {
  // The call is made on the child Held, yet Keeper above it survives as well, so keeping applies
  // to the whole tree. It must be set before open(), since it runs during wake, and it acts again
  // on every Keeper loaded later.
  actions()["Keeper.wake"] = [](Spy& s) { s.object().child(0)->keepAcrossLoads(); };
  setScenes({{"Keep", R"({"objects": [
               {"name": "Keeper", "components": [{"kind": "TestSpy"}],
                "children": [{"name": "Held", "components": [{"kind": "TestSpy"}]}]},
               {"name": "Gone", "components": [{"kind": "TestSpy"}]}]})"},
             {"Two", R"({"objects": [{"name": "B"}]})"}});
  ASSERT_TRUE(scenes().open("Keep").ok());
  engine::Ref<Spy> held = &spy("Held");
  tick();
  takeEvents();

  scenes().load("Two");
  tick();
  // Only Gone is told anything. The kept objects pass through the load with no disabled or
  // destroyed hook.
  EXPECT_THAT(takeEvents(), ElementsAre("Gone.disabled", "Gone.destroyed"));
  EXPECT_NE(held.get(), nullptr);
  EXPECT_NE(world().find("Keeper"), nullptr);
  EXPECT_EQ(world().find("Gone"), nullptr);

  scenes().load("Keep");
  tick();
  scenes().load("Keep");
  tick();
  // One Keeper from open() and one from each of the two later loads make three, as the kept ones
  // are not matched against the new. Gone is not kept, so only the latest remains.
  EXPECT_EQ(countNamed("Keeper"), 3);
  EXPECT_EQ(countNamed("Held"), 3);
  EXPECT_EQ(countNamed("Gone"), 1);
  EXPECT_EQ(countNamed("B"), 0);
  EXPECT_NE(held.get(), nullptr);
}

// Hooks of the outgoing scene may make objects while it is torn down.
TEST_F(SceneManagerTest, OutgoingSceneMayCreateObjectsWhileItIsSwitchedOff) {
  std::string objects;
  // All twenty share one name, so a single action entry per hook serves every one of them.
  for (int i = 0; i < 20; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "Maker", "components": [{"kind": "TestSpy"}]})";
  setScenes({{"Makers", R"({"objects": [)" + objects + "]}"},
             {"Two", R"({"objects": [{"name": "B", "components": [{"kind": "TestSpy"}]}]})"}});
  ASSERT_TRUE(scenes().open("Makers").ok());
  // Ten objects in each of two hooks for twenty makers comes to 400 created during the teardown.
  // The world's objects grow in number while the old scene is being cleared, so the clearing must
  // cope with that and still remove every Maker.
  auto makeSome = [this](Spy&) {
    for (int i = 0; i < 10; ++i) world().createObject("Debris");
  };
  actions()["Maker.disabled"] = makeSome;
  actions()["Maker.destroyed"] = makeSome;
  scenes().load("Two");
  tick();
  EXPECT_EQ(scenes().activeName(), "Two");
  EXPECT_EQ(countNamed("Maker"), 0);
  EXPECT_NE(world().find("B"), nullptr);
}

}  // namespace
}  // namespace enginetest
