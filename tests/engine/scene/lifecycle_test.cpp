// The order of the hooks, one written-down sequence per scenario. "tick"
// and "# ..." entries are markers the tests put between the engine's hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/support/spy.h"

namespace enginetest {
namespace {

using ::testing::ElementsAreArray;

// A routine that suspends straight away and records its entry only once the engine resumes it.
// Started before a tick, it logs "routine" during that tick, which is how
// OneTickRunsItsStepsInTheEngineOrder finds the point where routines are resumed.
engine::Routine logAfterAFrame() {
  co_await engine::nextFrame();
  events().push_back("routine");
}

// Hooks of the spies, their actions and the markers below all append to the one events() list, so
// each test can compare a whole run, order included, with a single written sequence.
class LifecycleTest : public EngineTest {
 protected:
  // The marker goes in before the tick runs, so entries between one "tick" and the next marker
  // came from that tick, and entries ahead of the first "tick" came from loading alone.
  void markedTick() {
    events().push_back("tick");
    tick();
  }
  // The "# " prefix keeps a marker from being mistaken for a hook entry, which has the form label,
  // dot, hook name.
  void mark(const std::string& what) { events().push_back("# " + what); }
};

// Waking goes object by object in scene order, a parent before its child, with each wake followed
// at once by its own enabled. B shows that a component disabled in the file still wakes but gets
// no enabled and no start, while C, on an inactive object, gets nothing at all. In the tick, each
// kind of step finishes for all spies before the next kind begins.
TEST_F(LifecycleTest, LoadedSceneWakesEveryComponentBeforeAnyStarts) {
  openScene(R"({"objects": [
    {"name": "A", "components": [{"kind": "TestSpy"}]},
    {"name": "B", "components": [{"kind": "TestSpy", "enabled": false}]},
    {"name": "C", "active": false, "components": [{"kind": "TestSpy"}]},
    {"name": "P", "components": [{"kind": "TestSpy"}],
     "children": [{"name": "Q", "components": [{"kind": "TestSpy"}]}]}
  ]})");
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled", "B.wake", "P.wake", "P.enabled", "Q.wake", "Q.enabled",
                            "tick",
                            "A.start", "P.start", "Q.start",
                            "A.physics", "P.physics", "Q.physics",
                            "A.frame", "P.frame", "Q.frame",
                            "A.after", "P.after", "Q.after",
                        }));
}

TEST_F(LifecycleTest, WakeFindsObjectsLaterInTheSameScene) {
  bool found = false;
  // Must be set before openScene, because A wakes inside that call. "Later" is a child of an
  // object listed after A, so finding it shows that the whole tree is built before the first wake.
  actions()["A.wake"] = [&](Spy&) { found = engine::Engine::current().world().find("Later") != nullptr; };
  openScene(R"({"objects": [
    {"name": "A", "components": [{"kind": "TestSpy"}]},
    {"name": "Holder", "children": [{"name": "Later"}]}
  ]})");
  EXPECT_TRUE(found);
}

// Waiting starts are run before the physics steps and again before the frame steps. B, enabled
// during physics, has missed that tick's physics pass but starts in time for its frame step. C,
// enabled during the frame pass, gets neither frame nor after in that tick, and starts at the head
// of the next one.
TEST_F(LifecycleTest, ComponentEnabledForTheFirstTimeStartsBeforeItsNextStep) {
  openScene(R"({"objects": [
    {"name": "A", "components": [{"kind": "TestSpy"}]},
    {"name": "B", "components": [{"kind": "TestSpy", "enabled": false}]},
    {"name": "C", "components": [{"kind": "TestSpy", "enabled": false}]}
  ]})");
  // B is enabled during the physics steps, C during the frame steps.
  actions()["A.physics"] = [this](Spy&) {
    // Makes the action run once. Left in place, it would enable B again in the second tick.
    actions().erase("A.physics");
    spy("B").setEnabled(true);
  };
  actions()["A.frame"] = [this](Spy&) {
    actions().erase("A.frame");
    spy("C").setEnabled(true);
  };
  markedTick();
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled", "B.wake", "C.wake",
                            "tick",
                            "A.start",
                            "A.physics", "B.enabled",
                            "B.start",
                            "A.frame", "C.enabled", "B.frame",
                            "A.after", "B.after",
                            "tick",
                            "C.start",
                            "A.physics", "B.physics", "C.physics",
                            "A.frame", "B.frame", "C.frame",
                            "A.after", "B.after", "C.after",
                        }));
}

// An enabled or disabled hook runs only when the effective state changes, that is, the component's
// own switch combined with its object and the parents above it. Wake and start appear once each,
// however often the state flips afterwards.
TEST_F(LifecycleTest, SwitchingOffAndOnPairsNotificationsWithoutWakingOrStartingAgain) {
  openScene(R"({"objects": [
    {"name": "P", "components": [{"kind": "TestSpy"}],
     "children": [{"name": "Q", "components": [{"kind": "TestSpy"}]}]}
  ]})");
  markedTick();
  mark("P off");
  // Only P is switched, yet Q's spy is told too, because an inactive parent makes its children
  // inactive.
  obj("P").setActive(false);
  markedTick();
  mark("Q's spy disabled");
  // Q's spy already had its disabled hook when P went off, so this logs nothing. It does change
  // what follows: switching P on again enables P's spy alone, and Q's waits until its own switch
  // is back on.
  spy("Q").setEnabled(false);
  mark("P on");
  obj("P").setActive(true);
  markedTick();
  mark("Q's spy enabled");
  spy("Q").setEnabled(true);
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "P.wake", "P.enabled", "Q.wake", "Q.enabled",
                            "tick",
                            "P.start", "Q.start", "P.physics", "Q.physics", "P.frame", "Q.frame", "P.after", "Q.after",
                            "# P off",
                            "P.disabled", "Q.disabled",
                            "tick",
                            "# Q's spy disabled",
                            "# P on",
                            "P.enabled",
                            "tick",
                            "P.physics", "P.frame", "P.after",
                            "# Q's spy enabled",
                            "Q.enabled",
                            "tick",
                            "P.physics", "Q.physics", "P.frame", "Q.frame", "P.after", "Q.after",
                        }));
}

// Nothing of an inactive object runs at load, so the first tick logs no hooks. Switching on R also
// wakes its child S, parent first, and both wake and enabled run inside setActive, before the next
// marker. Starts still wait for the following tick.
TEST_F(LifecycleTest, ObjectInactiveAtLoadWakesWhenFirstSwitchedOn) {
  openScene(R"({"objects": [
    {"name": "C", "active": false, "components": [{"kind": "TestSpy"}]},
    {"name": "R", "active": false, "components": [{"kind": "TestSpy"}],
     "children": [{"name": "S", "components": [{"kind": "TestSpy"}]}]},
    {"name": "D", "active": false, "components": [{"kind": "TestSpy"}]}
  ]})");
  markedTick();
  mark("C on");
  obj("C").setActive(true);
  markedTick();
  mark("R on");
  obj("R").setActive(true);
  mark("D destroyed, never woken");
  // D never woke, so it leaves without a disabled or destroyed entry: a component is told of its
  // end only if it was told of its beginning.
  obj("D").destroy();
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "tick",
                            "# C on",
                            "C.wake", "C.enabled",
                            "tick",
                            "C.start", "C.physics", "C.frame", "C.after",
                            "# R on",
                            "R.wake", "R.enabled", "S.wake", "S.enabled",
                            "# D destroyed, never woken",
                            "tick",
                            "R.start", "S.start",
                            "C.physics", "R.physics", "S.physics",
                            "C.frame", "R.frame", "S.frame",
                            "C.after", "R.after", "S.after",
                        }));
}

// destroy() sends disabled to the object and its children before it returns, hence both entries
// come ahead of "# P marked". From then on they are passed over, even in the frame pass already
// under way, so neither P nor Q has a frame or after entry in that tick. Their destroyed hooks
// wait until the after steps are done.
TEST_F(LifecycleTest, DestroyMarksAtOnceAndFreesAtTheFramesEnd) {
  openScene(R"({"objects": [
    {"name": "A", "components": [{"kind": "TestSpy"}]},
    {"name": "P", "components": [{"kind": "TestSpy"}],
     "children": [{"name": "Q", "components": [{"kind": "TestSpy"}]}]},
    {"name": "C", "components": [{"kind": "TestSpy"}]}
  ]})");
  markedTick();
  actions()["A.frame"] = [this](Spy&) {
    actions().erase("A.frame");
    obj("P").destroy();
    mark("P marked");
  };
  markedTick();
  // A further tick shows that P and Q get no more hooks once freed, and that A and C carry on
  // undisturbed.
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled", "P.wake", "P.enabled", "Q.wake", "Q.enabled", "C.wake", "C.enabled",
                            "tick",
                            "A.start", "P.start", "Q.start", "C.start",
                            "A.physics", "P.physics", "Q.physics", "C.physics",
                            "A.frame", "P.frame", "Q.frame", "C.frame",
                            "A.after", "P.after", "Q.after", "C.after",
                            "tick",
                            "A.physics", "P.physics", "Q.physics", "C.physics",
                            "A.frame", "P.disabled", "Q.disabled", "# P marked", "C.frame",
                            "A.after", "C.after",
                            "P.destroyed", "Q.destroyed",
                            "tick",
                            "A.physics", "C.physics", "A.frame", "C.frame", "A.after", "C.after",
                        }));
}

// The disabled hook ran at setActive(false), so destroy() does not send it a second time. There is
// no A.start either, because the object was already off when the first tick came. The destroyed
// hook still runs, since A had woken.
TEST_F(LifecycleTest, SwitchedOffObjectIsOnlyNotifiedDestroyed) {
  openScene(R"({"objects": [{"name": "A", "components": [{"kind": "TestSpy"}]}]})");
  obj("A").setActive(false);
  mark("destroy");
  obj("A").destroy();
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled", "A.disabled",
                            "# destroy",
                            "tick",
                            "A.destroyed",
                        }));
}

// A destroyed hook may destroy an object that is earlier in the world's
// order; that object still gets its own destroyed hook.
TEST_F(LifecycleTest, ObjectDestroyedByADestroyedHookIsNotifiedToo) {
  openScene(R"({"objects": [
    {"name": "A", "components": [{"kind": "TestSpy"}]},
    {"name": "B", "components": [{"kind": "TestSpy"}]}
  ]})");
  // Leaves out the physics, frame and after entries, which this test is not about. Wake, start and
  // the on, off and destroyed entries are still recorded, as the expected list shows.
  logSteps() = false;
  // Runs while the frame's destroyed objects are being cleared. A stands before B, so a single
  // forward pass would already have gone by it. A's disabled and destroyed must nevertheless both
  // come in this same tick, before the second "tick" marker.
  actions()["B.destroyed"] = [this](Spy&) { obj("A").destroy(); };
  obj("B").destroy();
  markedTick();
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled", "B.wake", "B.enabled",
                            "B.disabled",
                            "tick",
                            "A.start",
                            "B.destroyed", "A.disabled", "A.destroyed",
                            "tick",
                        }));
  // Both objects must really be gone from the world, not just marked as destroyed.
  EXPECT_EQ(world().objectCount(), 0u);
}

// A component added to an active object wakes and is enabled inside addComponent, but gets no step
// in the pass under way: X has no frame or after entry until it has started in the next tick. On
// an inactive object, the wake is held back until the object is switched on.
TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstStep) {
  openScene(R"({"objects": [
    {"name": "A", "components": [{"kind": "TestSpy"}]},
    {"name": "Off", "active": false}
  ]})");
  markedTick();
  actions()["A.frame"] = [this](Spy& a) {
    actions().erase("A.frame");
    // X therefore logs its wake and enabled under the object's name, which explains the second
    // "A.wake" and "A.enabled". Y wakes only later, with its label already set, and so logs
    // "Y.wake".
    world().addComponent<Spy>(a.object()).label = "X";  // the label is set after its wake
    world().addComponent<Spy>(obj("Off")).label = "Y";
    mark("added");
  };
  markedTick();
  markedTick();
  mark("Off on");
  obj("Off").setActive(true);
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled",
                            "tick",
                            "A.start", "A.physics", "A.frame", "A.after",
                            "tick",
                            "A.physics", "A.frame", "A.wake", "A.enabled", "# added", "A.after",
                            "tick",
                            "X.start", "A.physics", "X.physics", "A.frame", "X.frame", "A.after", "X.after",
                            "# Off on",
                            "Y.wake", "Y.enabled",
                        }));
}

// Switching on goes through the components one by one and stops as soon as the object is off
// again. O1 has woken but gets no enabled, and O2 is not even woken. The second switch-on resumes
// from there, with no second wake for O1.
TEST_F(LifecycleTest, WakeThatSwitchesItsObjectOffHoldsBackTheOtherComponents) {
  engine::GameObject& o = world().createObject("O");
  // The object must be off before the components are added. Otherwise each would wake inside
  // addComponent, before its label and the O1.wake action are in place.
  o.setActive(false);
  world().addComponent<Spy>(o).label = "O1";
  world().addComponent<Spy>(o).label = "O2";
  actions()["O1.wake"] = [](Spy& s) { s.object().setActive(false); };
  o.setActive(true);
  mark("on again");
  actions().clear();
  o.setActive(true);
  logSteps() = false;
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "O1.wake",
                            "# on again",
                            "O1.enabled", "O2.wake", "O2.enabled",
                            "tick",
                            "O1.start", "O2.start",
                        }));
}

// Steps 3 to 11 of Engine::tick in one frame.
TEST_F(LifecycleTest, OneTickRunsItsStepsInTheEngineOrder) {
  setScenes({{"One", R"({"objects": [
                {"name": "A", "components": [{"kind": "TestSpy"}]},
                {"name": "B", "components": [{"kind": "TestSpy"}]}]})"},
             {"Two", R"({"objects": [{"name": "C", "components": [{"kind": "TestSpy"}]}]})"}});
  ASSERT_TRUE(scenes().open("One").ok());
  // Gives B its disabled hook early, so that in the tick it adds only "B.destroyed" and the
  // end-of-frame clearing stands out.
  obj("B").setActive(false);
  eng().setAfterPhysicsHook([](float) { events().push_back("physics world"); });
  // With no delay, the call still waits for its own step, after the frame hooks and before
  // routines are resumed.
  spy("A").schedule("Ping", 0.0);
  spy("A").startRoutine(logAfterAFrame());
  // Asks for a destroy and a scene load at the last component step, to show which is served first:
  // B is cleared, then the old scene is torn down, then C wakes. C does not start in this tick.
  actions()["A.after"] = [this](Spy&) {
    actions().erase("A.after");
    obj("B").destroy();
    scenes().load("Two");
  };
  markedTick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled", "B.wake", "B.enabled", "B.disabled",
                            "tick",
                            "A.start",
                            "A.physics", "physics world",
                            "A.frame", "A.Ping",
                            "routine",
                            "A.after",
                            "B.destroyed",
                            "A.disabled", "A.destroyed", "C.wake", "C.enabled",
                        }));
}

}  // namespace
}  // namespace enginetest
