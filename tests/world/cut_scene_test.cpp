/*
 * Plays the intro cut scene by switching objects on and off and counting ticks. Activating Intro
 * stops the music, shows Skip and starts a countdown of 23 seconds of game time, which ends with
 * Hud on and Intro and Skip off. Deactivating Intro early brings the music back but leaves the
 * countdown running. Hider acts on the same two objects when it is itself switched on or off.
 */
#include "core/audio_script.h"
#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/cut_scene_hide.h"
#include "world/cut_scenefalse.h"
#include "world/kinds.h"

namespace {

using game::AudioScript;

class CutSceneTest : public testing_support::EngineTest {
 protected:
  CutSceneTest() { game::registerWorldKinds(engine::Registry::global()); }
  void SetUp() override {
    openScene(R"({"objects": [
      {"name": "Main Camera", "components": [{"kind": "AudioScript", "bgMusic": "music"}]},
      {"name": "Intro", "active": false,
       "components": [{"kind": "CutSceneHide", "SkipButtonCutScene": "Skip", "gameControlls": "Hud"}]},
      {"name": "Skip", "active": false}, {"name": "Hud", "active": false},
      {"name": "Hider", "active": false, "components": [{"kind": "CutScenefalse", "Cutscene": "Intro", "skipbutton": "Skip"}]}
    ]})");
    ticks(1);
    // Music has to be playing before each test, or the check that Intro silences it would pass
    // without proving anything.
    AudioScript::instance.get()->playMusic(-1);
  }
  bool on(const std::string& name) { return object(name).activeSelf(); }
  bool musicPlaying() { return AudioScript::instance.get()->bgMusicAudioSource.get()->isPlaying(); }
};

// 1380 ticks, at 60 to the second.
constexpr int kTicks23s = 23 * 60;

TEST_F(CutSceneTest, EndsByItselfAfter23SecondsOfGameTime) {
  object("Intro").setActive(true);
  // No tick has run since the activation, so the music stops and Skip appears within setActive
  // itself.
  EXPECT_FALSE(musicPlaying());
  EXPECT_TRUE(on("Skip"));
  ticks(kTicks23s - 1);
  EXPECT_TRUE(on("Intro"));
  EXPECT_FALSE(on("Hud"));
  ticks(1);
  EXPECT_FALSE(on("Intro"));
  EXPECT_TRUE(on("Hud"));
  EXPECT_FALSE(on("Skip"));
  EXPECT_TRUE(musicPlaying());
}

TEST_F(CutSceneTest, SkipAtFiveSecondsBringsMusicBackAndTheSkipButtonGoesAt23) {
  object("Intro").setActive(true);
  ticks(5 * 60);
  object("Intro").setActive(false);  // what the skip's completion does
  EXPECT_TRUE(musicPlaying());
  EXPECT_TRUE(on("Skip"));
  // 1380 - 300 - 1 = 1079 more ticks reach the last one before the end, counted from the
  // activation and not from the skip.
  ticks(kTicks23s - 5 * 60 - 1);
  EXPECT_TRUE(on("Skip"));
  ticks(1);
  EXPECT_FALSE(on("Skip"));
  EXPECT_TRUE(on("Hud"));
  EXPECT_FALSE(on("Intro"));
  EXPECT_EQ(eng().log().countContaining("CutSceneHide"), 0);
}

TEST_F(CutSceneTest, GameTimeDecides) {
  eng().clock().setTimeScale(0.5f);
  object("Intro").setActive(true);
  // At half speed the 23 seconds take 2760 ticks, so the scene is still on after 2759.
  ticks(2 * kTicks23s - 1);
  EXPECT_TRUE(on("Intro"));
  ticks(1);
  EXPECT_FALSE(on("Intro"));
}

TEST_F(CutSceneTest, HiderHidesWhileActiveAndShowsBothWhenSwitchedOff) {
  struct Case {
    const char* name;
    bool cutSceneBefore;
  } cases[] = {{"while playing", true}, {"after it ended", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    object("Intro").setActive(c.cutSceneBefore);
    object("Skip").setActive(c.cutSceneBefore);
    object("Hider").setActive(true);
    EXPECT_FALSE(on("Intro"));
    EXPECT_FALSE(on("Skip"));
    object("Hider").setActive(false);
    // Both come back on even in the second case, where they were off beforehand: the hider does
    // not restore an earlier state.
    EXPECT_TRUE(on("Intro"));
    EXPECT_TRUE(on("Skip"));
  }
}

TEST_F(CutSceneTest, LeavingTheSceneWritesNoErrors) {
  object("Intro").setActive(true);
  object("Hider").setActive(true);
  // Switching the hider off turns Intro on again, so the scene is left with the cut scene active.
  // The two ticks after the change give leftover work a chance to log an error.
  object("Hider").setActive(false);
  openScene(R"({"objects": []})");
  ticks(2);
  for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(CutSceneTest, MissingFieldsWriteAnErrorAndSkip) {
  openScene(R"({"objects": [{"name": "Bare", "active": false, "components": [{"kind": "CutSceneHide"}]},
                            {"name": "Hider", "active": false, "components": [{"kind": "CutScenefalse"}]}]})");
  object("Bare").setActive(true);
  object("Hider").setActive(true);
  ticks(kTicks23s);
  // The missing fields do not stop the countdown from switching its own object off.
  EXPECT_FALSE(on("Bare"));
  // A count of exactly one also shows that the error is not repeated every frame.
  EXPECT_EQ(eng().log().countContaining("CutSceneHide: 'gameControlls'"), 1);
  EXPECT_EQ(eng().log().countContaining("CutScenefalse: 'Cutscene'"), 1);
}

}  // namespace
