/*
 * Plays small state machines, written as JSON, through an Animator and checks its states, poses,
 * events and error lines tick by tick. The fixture makes a temporary directory that serves as the
 * engine's asset folder; writeController() puts a file there and openHen() opens a scene whose Hen
 * names it. The file has to be in place before openHen(), because the controller is read while the
 * scene opens. The last tests run the game's own controller files, copied into the same directory.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Counts the calls that clip events make. Events name their method as text, so Ping has to be
// described to the registry to be found.
class EventSpy : public Component {
 public:
  static void describe(KindBuilder<EventSpy>& k) { k.method("Ping", &EventSpy::Ping); }
  void Ping() { ++pings; }
  int pings = 0;
};

// The registry is global while the fixture is built anew for each test, so the static makes the
// kind register once per process. The name must match the "kind" used in the scenes.
void registerEventSpy() {
  static const bool once = [] {
    Registry::global().add<EventSpy>("AnimatorTestEventSpy");
    return true;
  }();
  (void)once;
}

std::string makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "animator_test_XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so from here on pattern holds the real path.
  const char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  std::filesystem::create_directories(pattern + "/animators");
  return pattern;
}

Engine::Config configFor(const std::string& dir) {
  Engine::Config c;
  c.echoLog = false;
  c.assetDir = dir;
  return c;
}

// Speed starts at 0, which meets none of its three conditions (above 5, below 0, equal to 3), so
// idle holds until a test sets something. hop does not loop and leaves by exit time alone, after
// 0.5 s or 30 ticks.
const char* kSwitch = R"({
  "parameters": [{"name": "Run", "type": "bool"}, {"name": "Speed", "type": "int"}, {"name": "Hop", "type": "trigger"}],
  "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 1, "loop": true},
             {"name": "fast", "length": 1, "loop": true}, {"name": "slow", "length": 1, "loop": true},
             {"name": "three", "length": 1, "loop": true}, {"name": "hop", "length": 0.5}],
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"param": "Run", "equals": true}]},
    {"from": "walk", "to": "idle", "conditions": [{"param": "Run", "equals": false}]},
    {"from": "idle", "to": "fast", "conditions": [{"param": "Speed", "greater": 5}]},
    {"from": "idle", "to": "slow", "conditions": [{"param": "Speed", "less": 0}]},
    {"from": "idle", "to": "three", "conditions": [{"param": "Speed", "equals": 3}]},
    {"from": "idle", "to": "hop", "conditions": [{"param": "Hop"}]},
    {"from": "hop", "to": "idle", "exitTime": 1}]})";

// Head rests at (0, 5, 0) under Body; "bob" moves it and scales the hen itself.
const char* kBob = R"({
  "parameters": [{"name": "Stop", "type": "bool"}],
  "states": [
    {"name": "bob", "length": 1, "loop": true, "tracks": [
      {"path": "Body/Head", "keys": [
        {"time": 0, "position": [0, 1, 0], "rotation": [0, 0, 0]},
        {"time": 1, "position": [0, 2, 0], "rotation": [0, 90, 0]}]},
      {"path": "", "keys": [{"time": 0, "scale": [1, 1, 1]}, {"time": 1, "scale": [3, 3, 3]}]}]},
    {"name": "rest", "length": 1, "loop": true}],
  "transitions": [{"from": "bob", "to": "rest", "conditions": [{"param": "Stop", "equals": true}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  // Must happen before a scene that uses the spy is opened.
  AnimatorTest() { registerEventSpy(); }
  // This body runs before the members are destroyed, so the files go while the engine still
  // exists.
  ~AnimatorTest() override { std::filesystem::remove_all(dir); }

  std::string controllerFile(const std::string& name) const { return dir + "/animators/" + name + ".json"; }
  void writeController(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete when
    // openHen() reads it. An earlier file of the same name is replaced.
    std::ofstream(controllerFile(name)) << text;
  }
  // A hen with an Animator playing `controller`, then `more` components, and
  // the children Body/Head; each call replaces the scene.
  void openHen(const std::string& controller, const std::string& more = "") {
    // `more` is pasted straight behind the Animator in the components array, so it has to begin
    // with a comma when it is not empty.
    const std::string scene = R"({"objects": [{"name": "Hen", "components": [{"kind": "Animator", "controller": ")" +
                              controller + R"("})" + more + R"(],
        "children": [{"name": "Body", "children": [{"name": "Head", "position": [0, 5, 0]}]}]}]})";
    engine.scenes().setBuildList({SceneEntry{"T", "", scene}});
    auto s = engine.scenes().open("T");
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(s.ok()) << s.error();
  }
  // Looked up afresh on each call, because openHen() replaces the scene; a reference kept from
  // before that call must not be used after it.
  GameObject& hen() { return *engine.world().find("Hen"); }
  Animator& animator() { return *hen().getComponent<Animator>(); }
  GameObject& body() { return *hen().child(0); }
  GameObject& head() { return *body().child(0); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.tick();
  }
  int errorLines() {
    int n = 0;
    for (const LogLine& l : engine.log().lines()) n += l.level == LogLevel::Error;
    return n;
  }
  // Gathers the error texts so that a failed count can show what was logged.
  std::string errors() {
    std::string all;
    for (const LogLine& l : engine.log().lines())
      if (l.level == LogLevel::Error) all += l.text + "\n";
    return all;
  }

  // Has to stay above engine: members are initialised in this order, and configFor(dir) reads the
  // path.
  std::string dir = makeTempDir();
  Engine engine{configFor(dir)};
};

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
  writeController("switch", kSwitch);
  struct Case {
    const char* name;
    std::function<void(Animator&)> set;
    const char* state;
  } cases[] = {
      {"nothing set", [](Animator&) {}, "idle"},
      {"bool equals", [](Animator& a) { a.setBool("Run", true); }, "walk"},
      {"int greater", [](Animator& a) { a.setInteger("Speed", 6); }, "fast"},
      {"int greater is strict", [](Animator& a) { a.setInteger("Speed", 5); }, "idle"},
      {"int less", [](Animator& a) { a.setInteger("Speed", -1); }, "slow"},
      {"int equals", [](Animator& a) { a.setInteger("Speed", 3); }, "three"},
      {"trigger", [](Animator& a) { a.setTrigger("Hop"); }, "hop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each row puts the parameters back to their defaults, so no row inherits the
    // one before.
    openHen("switch");
    // Shows that nothing fires by itself before the parameter is set.
    ticks(3);
    ASSERT_TRUE(animator().isInState("idle"));
    c.set(animator());
    ticks(1);
    EXPECT_EQ(animator().currentStateName(), c.state);
  }
  EXPECT_EQ(errorLines(), 0) << errors();
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesItAndKeptUntilThen) {
  writeController("switch", kSwitch);
  openHen("switch");
  Animator& a = animator();
  a.setTrigger("Hop");
  ticks(1);
  ASSERT_TRUE(a.isInState("hop"));
  // getBool() reads a trigger as well: true while it waits, false once a transition has used it.
  EXPECT_FALSE(a.getBool("Hop"));
  // The tick that enters hop leaves its time at 0, so 29 more make 29/60 = 0.483 s, just short of
  // the end.
  ticks(29);
  EXPECT_TRUE(a.isInState("hop"));
  ticks(1);  // the 0.5 s clip has ended: exit time 1
  EXPECT_TRUE(a.isInState("idle"));
  // Had the trigger survived, idle would hop again within these ticks.
  ticks(10);
  EXPECT_TRUE(a.isInState("idle"));

  // Set while no transition of the state uses it: it waits.
  a.setBool("Run", true);
  ticks(1);
  ASSERT_TRUE(a.isInState("walk"));
  a.setTrigger("Hop");
  ticks(5);
  EXPECT_TRUE(a.isInState("walk"));
  EXPECT_TRUE(a.getBool("Hop"));
  a.setBool("Run", false);
  // One transition is taken per tick: this one goes from walk to idle, and the waiting trigger
  // moves idle to hop on the next.
  ticks(1);
  EXPECT_TRUE(a.isInState("idle"));
  ticks(1);
  EXPECT_TRUE(a.isInState("hop"));
  EXPECT_FALSE(a.getBool("Hop"));
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionUntilTheClipReachesIt) {
  writeController("windup", R"({
    "parameters": [{"name": "Go", "type": "bool", "default": true}],
    "states": [{"name": "windup", "length": 1}, {"name": "strike", "length": 1, "loop": true}],
    "transitions": [{"from": "windup", "to": "strike", "conditions": [{"param": "Go", "equals": true}],
                     "exitTime": 0.5}]})");
  openHen("windup");
  // Go is true by default, so the exit time alone holds the state here.
  ticks(29);
  EXPECT_TRUE(animator().isInState("windup"));
  EXPECT_FLOAT_EQ(animator().normalizedTime(), 29.0f / 60.0f);
  // 30/60 reaches the exit time of 0.5 exactly, and the transition fires in that same tick.
  ticks(1);
  EXPECT_TRUE(animator().isInState("strike"));

  // Past the exit time the conditions alone decide.
  openHen("windup");
  animator().setBool("Go", false);
  // 1.5 s is beyond the end of the one-second clip, which does not loop; the state stays until its
  // condition holds.
  ticks(90);
  EXPECT_TRUE(animator().isInState("windup"));
  animator().setBool("Go", true);
  ticks(1);
  EXPECT_TRUE(animator().isInState("strike"));
}

TEST_F(AnimatorTest, AnyStateTransitionsFireFromEveryStateButNeverRestartTheirTarget) {
  writeController("any", R"({
    "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Dead", "type": "bool"}, {"name": "Run", "type": "bool"}],
    "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 1, "loop": true},
               {"name": "hurt", "length": 0.5}, {"name": "dead", "length": 1}],
    "transitions": [
      {"from": "any", "to": "hurt", "conditions": [{"param": "Hit"}]},
      {"from": "any", "to": "dead", "conditions": [{"param": "Dead", "equals": true}]},
      {"from": "idle", "to": "walk", "conditions": [{"param": "Run", "equals": true}]},
      {"from": "hurt", "to": "idle", "exitTime": 1}]})");
  // Two different starting states show that "any" does not depend on where the animator is.
  for (bool walking : {false, true}) {
    SCOPED_TRACE(walking ? "from walk" : "from idle");
    openHen("any");
    Animator& a = animator();
    a.setBool("Run", walking);
    ticks(1);
    ASSERT_TRUE(a.isInState(walking ? "walk" : "idle"));
    a.setTrigger("Hit");
    ticks(1);
    EXPECT_TRUE(a.isInState("hurt"));
    // hurt has run for no more than a tick, so this move comes from the "any" transition and not
    // from hurt's exit time.
    a.setBool("Dead", true);
    ticks(1);
    EXPECT_TRUE(a.isInState("dead"));
    // Dead stays true all this while. If the transition could enter its own target again, the time
    // in the state would keep falling back to 0 instead of reaching 30/60 = 0.5.
    ticks(30);
    EXPECT_TRUE(a.isInState("dead"));
    EXPECT_FLOAT_EQ(a.timeInState(), 0.5f);
  }
}

TEST_F(AnimatorTest, KeyFramesMoveChildrenAndTheObjectAndLeavingPutsBackTheRestPose) {
  writeController("bob", kBob);
  openHen("bob");
  EXPECT_EQ(head().transform().localPosition(), Vec3(0, 1, 0));  // posed at wake
  // Half of the one-second clip, so each value lies midway between its keys: height 1 to 2 gives
  // 1.5, turn 0 to 90 gives 45, scale 1 to 3 gives 2.
  ticks(30);
  EXPECT_NEAR(head().transform().localPosition().y, 1.5f, 1e-5f);
  EXPECT_NEAR(head().transform().localEulerAngles().y, 45.0f, 1e-3f);
  // The track with the empty path moves the object that carries the Animator.
  EXPECT_NEAR(hen().transform().localScale().x, 2.0f, 1e-5f);
  // Body is a mere step on the path to Head and has no keys, so it must stay put.
  EXPECT_EQ(body().transform().localPosition(), Vec3(0.0f));
  ticks(15);
  EXPECT_NEAR(head().transform().localPosition().y, 1.75f, 1e-5f);
  ticks(15);  // one full pass: back to the start
  EXPECT_NEAR(head().transform().localPosition().y, 1.0f, 1e-5f);

  animator().setBool("Stop", true);
  ticks(1);
  ASSERT_TRUE(animator().isInState("rest"));
  // rest has no tracks, so Head returns to its place in the scene, (0, 5, 0), and not to the
  // clip's first key at (0, 1, 0).
  EXPECT_EQ(head().transform().localPosition(), Vec3(0, 5, 0));
  EXPECT_NEAR(head().transform().localEulerAngles().y, 0.0f, 1e-3f);
  EXPECT_EQ(hen().transform().localScale(), Vec3(1.0f));
}

TEST_F(AnimatorTest, EventsCallTheFirstComponentWithTheMethodOncePerPass) {
  writeController("peck", R"({"states": [{"name": "peck", "length": 1, "loop": true,
    "events": [{"time": 0.5, "method": "Ping"}, {"time": 0.25, "method": "Nobody"}]}]})");
  // Two spies, to show that an event stops at the first component that has the method.
  openHen("peck", R"(, {"kind": "AnimatorTestEventSpy"}, {"kind": "AnimatorTestEventSpy"})");
  auto spies = hen().getComponents<EventSpy>();
  ASSERT_EQ(spies.size(), 2u);
  // Ticks add up from row to row: 29, 30, 89, 90, 150. The event at 0.5 s falls on ticks 30, 90
  // and 150, so the rows check the tick before a call as well as the call itself.
  struct Step {
    int ticks;
    int pings;
  } steps[] = {{29, 0}, {1, 1}, {59, 1}, {1, 2}, {60, 3}};
  for (const Step& s : steps) {
    ticks(s.ticks);
    EXPECT_EQ(spies[0]->pings, s.pings) << "at " << engine.clock().ticks();
  }
  EXPECT_EQ(spies[1]->pings, 0);
  // The clip passes the Nobody event at 0.25 s in all three passes, yet the missing method is
  // reported once.
  EXPECT_EQ(errorLines(), 1) << errors();
  EXPECT_THAT(errors(), HasSubstr("'Nobody'"));
}

TEST_F(AnimatorTest, EventsAtTheStartAndEndOfAClipFireOnceEvenWhenItExitsAtTheEnd) {
  writeController("once", R"({
    "states": [{"name": "once", "length": 0.5,
                "events": [{"time": 0, "method": "Ping"}, {"time": 0.5, "method": "Ping"}]},
               {"name": "after", "length": 1}],
    "transitions": [{"from": "once", "to": "after", "exitTime": 1}]})");
  openHen("once", R"(, {"kind": "AnimatorTestEventSpy"})");
  EventSpy& spy = *hen().getComponent<EventSpy>();
  // Opening the scene poses the hen but calls no events; the one at time 0 waits for the first
  // tick.
  EXPECT_EQ(spy.pings, 0);
  ticks(1);
  EXPECT_EQ(spy.pings, 1);
  // Tick 30 reaches 0.5 s, where the end event and the exit fall together; the event must still be
  // called before the state is left.
  ticks(29);
  EXPECT_EQ(spy.pings, 2);
  EXPECT_TRUE(animator().isInState("after"));
  ticks(60);
  EXPECT_EQ(spy.pings, 2);
}

TEST_F(AnimatorTest, DisabledOrAtTimeScaleZeroItStandsStillAndResumes) {
  writeController("bob", kBob);
  // freeze takes true to stop the animator and false to let it go on, so both ways of stopping run
  // through the same steps.
  struct Case {
    const char* name;
    std::function<void(Engine&, Animator&, bool)> freeze;
  } cases[] = {
      {"disabled", [](Engine&, Animator& a, bool on) { a.setEnabled(!on); }},
      {"time scale 0", [](Engine& e, Animator&, bool on) { e.clock().setTimeScale(on ? 0.0f : 1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openHen("bob");
    ticks(15);
    // A copy, not a reference, so that it keeps the pose from before the freeze.
    const Vec3 posed = head().transform().localPosition();
    c.freeze(engine, animator(), true);
    // Set while frozen: the value has to be kept but may not cause a transition until the animator
    // runs again.
    animator().setBool("Stop", true);
    ticks(30);
    EXPECT_TRUE(animator().isInState("bob"));
    // 15 ticks before the freeze make 0.25 s, and the 30 frozen ones add nothing.
    EXPECT_FLOAT_EQ(animator().timeInState(), 0.25f);
    EXPECT_EQ(head().transform().localPosition(), posed);
    c.freeze(engine, animator(), false);
    ticks(1);
    EXPECT_TRUE(animator().isInState("rest"));
  }
}

TEST_F(AnimatorTest, ABadControllerWritesOneErrorNamingFileAndFaultThenDoesNothing) {
  // fault is a piece of text that the error must contain, mostly the misspelt or missing name in
  // quotes.
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* fault;
  } cases[] = {
      {"missing state", R"({"states": [{"name": "idle", "length": 1}],
                            "transitions": [{"from": "idle", "to": "jumpp"}]})", "'jumpp'"},
      {"missing parameter", R"({"parameters": [{"name": "Run", "type": "bool"}],
                                "states": [{"name": "idle", "length": 1}, {"name": "walk", "length": 1}],
                                "transitions": [{"from": "idle", "to": "walk",
                                                 "conditions": [{"param": "Runn", "equals": true}]}]})", "'Runn'"},
      {"missing from state", R"({"states": [{"name": "idle", "length": 1}],
                                 "transitions": [{"from": "nowhere", "to": "idle"}]})", "'nowhere'"},
      {"not JSON", R"({"states": [ nope )", "not valid JSON"},
      {"missing file", nullptr, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the previous row's file; otherwise the row without a text would find it and load
    // that.
    std::filesystem::remove(controllerFile("broken"));
    if (c.text) writeController("broken", c.text);
    // The log outlives the scene, so without this the errors of earlier rows would be counted too.
    engine.log().clear();
    openHen("broken");
    ASSERT_EQ(errorLines(), 1) << errors();
    EXPECT_THAT(errors(), HasSubstr("broken.json"));
    EXPECT_THAT(errors(), HasSubstr(c.fault));
    // The object's name tells which Animator in the scene has the bad file.
    EXPECT_THAT(errors(), HasSubstr("'Hen'"));

    Animator& a = animator();
    EXPECT_FALSE(a.loaded());
    EXPECT_EQ(a.currentStateName(), "");
    // With no controller loaded the setters stay silent, unlike the unknown names of a loaded one,
    // so the count below remains 1.
    a.setBool("Run", true);
    a.setTrigger("Hop");
    ticks(10);
    EXPECT_EQ(head().transform().localPosition(), Vec3(0, 5, 0));
    EXPECT_EQ(errorLines(), 1) << errors();

    // The loader called directly reports the same file and fault, as a returned error instead of a
    // log line.
    auto checked = loadAnimatorController(controllerFile("broken"));
    ASSERT_FALSE(checked.ok());
    EXPECT_THAT(checked.error(), HasSubstr("broken.json"));
    EXPECT_THAT(checked.error(), HasSubstr(c.fault));
  }
}

TEST_F(AnimatorTest, ParametersOfAnotherNameOrTypeWriteAnErrorAndChangeNothing) {
  writeController("switch", kSwitch);
  openHen("switch");
  Animator& a = animator();
  // The calls capture the animator by reference and run in the loop below, all against one scene,
  // so a value that slipped through would still be there at the end.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* fault;
  } cases[] = {
      {"unknown", [&] { a.setBool("Runn", true); }, "'Runn'"},
      {"int as bool", [&] { a.setBool("Speed", true); }, "is an int, not a bool"},
      {"bool as int", [&] { a.setInteger("Run", 1); }, "is a bool, not an int"},
      {"bool as trigger", [&] { a.setTrigger("Run"); }, "is a bool, not a trigger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.log().clear();
    c.call();
    EXPECT_EQ(errorLines(), 1) << errors();
    EXPECT_THAT(errors(), HasSubstr(c.fault));
    EXPECT_THAT(errors(), HasSubstr("switch.json"));
  }
  EXPECT_FALSE(a.getBool("Run"));
  EXPECT_EQ(a.getInteger("Speed"), 0);
  // Had a refused call taken effect, idle would move on in this tick.
  ticks(1);
  EXPECT_TRUE(a.isInState("idle"));
}

TEST_F(AnimatorTest, ACopyCarriesOnInTheSameStateAndMovesItsOwnChildren) {
  writeController("bob", kBob);
  openHen("bob");
  ticks(30);
  // Copied in mid-clip, with Head posed at 1.5, which makes the rest pose check below a telling
  // one.
  GameObject& copy = engine.world().copyObject(hen(), Vec3(10, 0, 0), Quat(1, 0, 0, 0));
  Animator& a = *copy.getComponent<Animator>();
  GameObject& copyHead = *copy.child(0)->child(0);
  EXPECT_TRUE(a.isInState("bob"));
  EXPECT_FLOAT_EQ(a.timeInState(), 0.5f);
  // Set on the copy alone; the original must not notice.
  a.setBool("Stop", true);
  ticks(1);
  EXPECT_TRUE(a.isInState("rest"));
  // The copy returns Head to the scene's height of 5 and not to the 1.5 it had when copied, so the
  // rest pose has to be carried over and not taken from the copied children.
  EXPECT_EQ(copyHead.transform().localPosition(), Vec3(0, 5, 0));
  EXPECT_TRUE(animator().isInState("bob"));
  // The original has run 31 ticks in all, so its head is at 1 + 31/60, about 1.517.
  EXPECT_NEAR(head().transform().localPosition().y, 1.0f + 31.0f / 60.0f, 1e-5f);
}

// The game's own files: loaded as they are, the rooster's random animations
// reach their states and every one of them finds its way back to idle.
class GameAnimatorFilesTest : public AnimatorTest {
 protected:
  void copyAsset(const std::string& name) {
    // ROOSTER_SOURCE_DIR has to be defined by the build as the source folder. The test plays a
    // copy, so the game's file is left untouched.
    std::filesystem::copy_file(std::string(ROOSTER_SOURCE_DIR) + "/assets/animators/" + name + ".json",
                               controllerFile(name), std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(GameAnimatorFilesTest, RoosterRandomAnimationsPlayAndReturnToIdle) {
  copyAsset("rooster");
  // In the order of RandomAnimsInt, which counts from 1: pick 4 expects expected[3], crowing.
  const char* expected[] = {"jump", "walk", "run", "crowing", "eat"};
  for (int pick = 1; pick <= 5; ++pick) {
    SCOPED_TRACE(expected[pick - 1]);
    openHen("rooster");
    Animator& a = animator();
    EXPECT_TRUE(a.isInState("idle"));
    a.setBool("RandomAnims", true);
    a.setInteger("RandomAnimsInt", pick);
    // All three parameters are set before the tick, so the transitions see them together.
    a.setTrigger("Anim");
    ticks(1);
    EXPECT_TRUE(a.isInState(expected[pick - 1]));
    // Has to outlast the longest of the five animations including the way back; a longer clip in
    // the file needs more time here.
    engine.runFor(4.0);
    EXPECT_TRUE(a.isInState("idle")) << a.currentStateName();
  }
  // Each flag has the same name as the state it leads to, so one string serves for both.
  for (const char* flag : {"Attack", "GetHit"}) {
    SCOPED_TRACE(flag);
    openHen("rooster");
    animator().setBool(flag, true);
    ticks(1);
    EXPECT_TRUE(animator().isInState(flag));
    // The flag is cleared first, so that the run below can end in idle.
    animator().setBool(flag, false);
    engine.runFor(1.0);
    EXPECT_TRUE(animator().isInState("idle"));
  }
  EXPECT_EQ(errorLines(), 0) << errors();
}

TEST_F(GameAnimatorFilesTest, BuildCameraSwingsItself) {
  copyAsset("camera_build");
  openHen("camera_build");
  ASSERT_TRUE(animator().isInState("Orbit"));
  const Vec3 start = hen().transform().localPosition();
  // A quarter of the seven-second swing, where the camera must be more than one unit from its
  // start.
  engine.runFor(1.75);
  EXPECT_GT(glm::length(hen().transform().localPosition() - start), 1.0f);
  // Completes the seven seconds, after which the camera must be back where it began.
  engine.runFor(7.0 - 1.75);
  EXPECT_NEAR(glm::length(hen().transform().localPosition() - start), 0.0f, 1e-4f);
  EXPECT_EQ(errorLines(), 0) << errors();
}

}  // namespace
}  // namespace engine
