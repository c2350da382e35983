#include "engine/time/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/support/spy.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

int64_t now() { return engine::Engine::current().clock().ticks(); }
void say(const std::string& what) { events().push_back(what + "@" + std::to_string(now())); }

// A local that reports when its routine's frame goes away unfinished.
struct CutShort {
  std::string name;
  bool finished = false;
  ~CutShort() {
    if (!finished) say(name + ".cut");
  }
};

engine::Routine frames(std::string name, int count) {
  CutShort cut{name};
  for (int i = 0; i < count; ++i) {
    say(name);
    co_await engine::nextFrame();
  }
  say(name + ".end");
  cut.finished = true;
}

engine::Routine waitFor(std::string name, double seconds, bool real) {
  CutShort cut{name};
  if (real) co_await engine::waitRealSeconds(seconds);
  else co_await engine::waitSeconds(seconds);
  say(name + ".end");
  cut.finished = true;
}

enum class Cut { SwitchOff, Destroy };

// Cuts its own object off after `framesFirst` frames (0: in its first part).
engine::Routine cutsItself(std::string name, engine::GameObject* self, int framesFirst, Cut how) {
  CutShort cut{name};
  for (int i = 0; i < framesFirst; ++i) co_await engine::nextFrame();
  if (how == Cut::SwitchOff) self->setActive(false);
  else self->destroy();
  say(name + ".goes on");
  co_await engine::nextFrame();
  say(name + ".never");
  cut.finished = true;
}

engine::Routine pingsAfterAFrame(Spy* s) {
  say("outer");
  co_await engine::nextFrame();
  s->Ping();
  say("outer.end");
}

// Records which engine is current when the routine's frame goes away.
struct Settle {
  engine::Engine** seen;
  ~Settle() {
    *seen = engine::Engine::currentOrNull();
    if (*seen) (*seen)->prefs().setInt("settled", 1);
  }
};

engine::Routine waitsLong(engine::Engine** seen) {
  Settle settle{seen};
  co_await engine::waitSeconds(100);
}

bool anyStartsWith(const std::string& prefix) {
  for (const auto& e : events())
    if (e.rfind(prefix, 0) == 0) return true;
  return false;
}

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    logSteps() = false;
    a_ = &addSpy("A");
    takeEvents();
  }
  Spy& a() { return *a_; }

 private:
  Spy* a_ = nullptr;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesInLaterFramesOnly) {
  a().startRoutine(frames("outside", 2));
  events().push_back("returned");
  actions()["A.frame"] = [](Spy& s) {
    actions().erase("A.frame");
    s.startRoutine(frames("frame", 2));
  };
  actions()["A.after"] = [](Spy& s) {
    actions().erase("A.after");
    s.startRoutine(frames("after", 1));
  };
  a().schedule("Ping", 0.0);
  tick(3);
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "outside@0", "returned",
                            "A.start",
                            "frame@1", "A.Ping",
                            "outside@1",
                            "after@1",
                            "outside.end@2", "frame@2", "after.end@2",
                            "frame.end@3",
                        }));
}

struct Wait {
  const char* name;
  float scale;
  double seconds;
  bool real;
  int64_t endsAt;  // 0: not within 120 ticks
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<Wait> {};

TEST_P(RoutineWaitTest, WaitsFollowTheirClock) {
  const Wait& w = GetParam();
  ASSERT_TRUE(eng().clock().setTimeScale(w.scale));
  a().startRoutine(waitFor("w", w.seconds, w.real));
  tick(120);
  if (w.endsAt) EXPECT_THAT(events(), ElementsAre("A.start", "w.end@" + std::to_string(w.endsAt)));
  else EXPECT_THAT(events(), ElementsAre("A.start"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineWaitTest,
                         ::testing::Values(Wait{"GameTime", 1.0f, 0.5, false, 30},
                                           Wait{"GameTimeAtHalfSpeed", 0.5f, 0.5, false, 60},
                                           Wait{"GameTimeAtDoubleSpeed", 2.0f, 0.5, false, 15},
                                           Wait{"GameTimeStandsStillAtScaleZero", 0.0f, 0.5, false, 0},
                                           Wait{"ZeroSecondsIsTheNextFrame", 0.0f, 0.0, false, 1},
                                           Wait{"RealTime", 1.0f, 0.5, true, 30},
                                           Wait{"RealTimeAtScaleZero", 0.0f, 0.5, true, 30},
                                           Wait{"RealTimeAtDoubleSpeed", 2.0f, 0.5, true, 30}),
                         [](const ::testing::TestParamInfo<Wait>& info) { return std::string(info.param.name); });

struct Interruption {
  const char* name;
  std::function<void(Spy&)> cut;
};

class RoutineCutTest : public RoutineTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(RoutineCutTest, LocalsAreDestroyedAndTheRoutineNeverResumes) {
  a().startRoutine(frames("r", 100));
  tick(2);
  GetParam().cut(a());
  events().push_back("cut");
  tick(3);
  a().object().setActive(true);  // back on: its routines stay stopped
  tick(3);
  Events mine;
  for (const auto& e : events())
    if (e[0] == 'r' || e == "cut") mine.push_back(e);
  EXPECT_THAT(mine, ElementsAre("r@0", "r@1", "r@2", "r.cut@2", "cut"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineCutTest,
    ::testing::Values(Interruption{"SwitchOff", [](Spy& s) { s.object().setActive(false); }},
                      Interruption{"ParentSwitchedOff",
                                   [](Spy& s) {
                                     auto& parent = s.object().world().createObject("Parent");
                                     s.object().setParent(&parent);
                                     parent.setActive(false);
                                   }},
                      Interruption{"StopRoutines", [](Spy& s) { s.stopRoutines(); }}),
    [](const ::testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DestroyingTheObjectCutsItsRoutines) {
  a().startRoutine(frames("r", 100));
  tick(2);
  a().object().destroy();
  events().push_back("destroyed");
  tick(3);
  EXPECT_THAT(events(), ElementsAre("r@0", "A.start", "r@1", "r@2", "r.cut@2", "A.disabled", "destroyed", "A.destroyed"));
}

// Cutting a tree: each object's routines go before its own disable hook, and
// the routines of an object outside the tree (started before and after the
// tree's) run on.
class RoutineTreeCutTest : public RoutineTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(RoutineTreeCutTest, EachObjectLosesItsRoutinesBeforeItsDisableHook) {
  Spy& b = addSpy("B", &a().object());
  Spy& c = addSpy("C", &a().object());
  Spy& d = addSpy("D");
  d.startRoutine(frames("d1", 6));
  a().startRoutine(frames("a", 100));
  b.startRoutine(frames("b", 100));
  c.startRoutine(frames("c", 100));
  d.startRoutine(frames("d2", 6));
  tick(2);
  takeEvents();
  if (GetParam() == Cut::SwitchOff) a().object().setActive(false);
  else a().object().destroy();
  events().push_back("cut");
  tick(5);
  Events mine;
  for (const auto& e : events())
    if (e.find(".disabled") != std::string::npos || e.find('@') != std::string::npos || e == "cut") mine.push_back(e);
  EXPECT_THAT(mine, ElementsAre("a.cut@2", "A.disabled", "b.cut@2", "B.disabled", "c.cut@2", "C.disabled", "cut",
                                "d1@3", "d2@3", "d1@4", "d2@4", "d1@5", "d2@5", "d1.end@6", "d2.end@6"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineTreeCutTest, ::testing::Values(Cut::SwitchOff, Cut::Destroy),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                           return std::string(info.param == Cut::SwitchOff ? "SwitchOff" : "Destroy");
                         });

struct SelfCut {
  const char* name;
  int framesFirst;
  Cut how;
};

class RoutineSelfCutTest : public RoutineTest, public ::testing::WithParamInterface<SelfCut> {};

// The routine's own frame is running while it is cut; it goes only after.
TEST_P(RoutineSelfCutTest, RoutineMayCutItsOwnObject) {
  const SelfCut& c = GetParam();
  a().startRoutine(cutsItself("r", &a().object(), c.framesFirst, c.how));
  tick(3);
  EXPECT_FALSE(anyStartsWith("r.never"));
  int cuts = 0;
  for (const auto& e : events()) cuts += e.rfind("r.cut@", 0) == 0;
  EXPECT_EQ(cuts, 1);
  EXPECT_TRUE(logged("r.goes on@" + std::to_string(c.framesFirst)));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineSelfCutTest,
                         ::testing::Values(SelfCut{"SwitchOffInFirstPart", 0, Cut::SwitchOff},
                                           SelfCut{"SwitchOffAfterResuming", 1, Cut::SwitchOff},
                                           SelfCut{"DestroyInFirstPart", 0, Cut::Destroy},
                                           SelfCut{"DestroyAfterResuming", 1, Cut::Destroy}),
                         [](const ::testing::TestParamInfo<SelfCut>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineOnASwitchedOffObjectNeverRuns) {
  a().object().setActive(false);
  takeEvents();
  a().startRoutine(frames("r", 3));
  a().object().setActive(true);
  tick(3);
  EXPECT_THAT(events(), ElementsAre("A.enabled", "A.start"));
}

TEST_F(RoutineTest, RoutineStartedByARoutineRunsItsFirstPartAtOnce) {
  actions()["A.Ping"] = [](Spy& s) { s.startRoutine(frames("inner", 1)); };
  a().startRoutine(pingsAfterAFrame(&a()));
  tick(2);
  EXPECT_THAT(events(), ElementsAre("outer@0", "A.start", "A.Ping", "inner@1", "outer.end@1", "inner.end@2"));
}

// An unfinished routine may settle what it owes in its locals' destructors
// when the engine shuts down; the engine must still be reachable then.
TEST(RoutineShutdownTest, LocalsSeeTheirEngineWhenItShutsDown) {
  registerSpies();
  engine::Engine* seen = nullptr;
  engine::Engine* running = nullptr;
  {
    engine::Engine e{quietConfig()};
    running = &e;
    auto& s = e.world().addComponent<Spy>(e.world().createObject("A"));
    s.startRoutine(waitsLong(&seen));
    e.tick();
  }
  EXPECT_EQ(seen, running);
  EXPECT_EQ(engine::Engine::currentOrNull(), nullptr);
}

}  // namespace
}  // namespace enginetest
