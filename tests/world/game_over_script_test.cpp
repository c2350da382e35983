/*
 * Drives the result script through a small scene written as JSON, one tick at a time at 60 ticks a
 * second. Stored preferences and the static level counters are the input and must be set before
 * the scene opens, because the script's start reads them. A win first plays the cut-scene;
 * levelCompleted then pays the reward and raises the progress, reached by the fifteen-second
 * timer, by a completed skip ad or by a direct call from a test. Outcomes are read back from the
 * same preferences and statics, from active flags and panel scales, and from counted log lines.
 */
#include "world/game_over_script.h"

#include <algorithm>
#include <climits>

#include "core/ads_manager.h"
#include "core/audio_script.h"
#include "core/static_variables.h"
#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/cut_scene_win_game.h"
#include "world/kinds.h"

namespace {

using game::AdsManager;
using game::AudioScript;
using game::CutSceneWinGame;
using game::GameOverScript;
using game::StaticVariables;

// Entry 11 is empty on purpose: an empty text must replace the label's text.
std::string achievementTexts() {
  std::string out;
  // Each of the eleven texts ends in a comma because the empty twelfth follows, which keeps the
  // JSON list valid. A text names its own index, so a wrong choice shows in the failure message.
  for (int i = 0; i < 11; ++i) out += "\"a" + std::to_string(i) + "\", ";
  return out + "\"\"";
}

// Builds the scene with its fields wired by object name. "Coins" carries both the label and the
// counter, so the running count and the frame step write to the same text. Without withAds there
// is no AdsManager object, and the skip button has no ad to show.
std::string resultScene(bool withAds) {
  return R"({"objects": [
    {"name": "Main Camera", "components": [
      {"kind": "AudioScript", "bgMusic": "music", "buttonClick": "click", "RoosterCrow1": "crow"},
      {"kind": "GameOverScript", "_counter": "Coins", "LevelFail": "Fail", "achievement": "Popup",
       "cutSceneWin": "Win", "LevelSuccess": "Success", "starone": "S1", "startwo": "S2", "starthree": "S3",
       "loading": "Loading", "Earning": "Coins", "Achievement": "Popup/Text", "watchad": "WatchAd",
       "achievementstring": [)" +
         achievementTexts() + R"(]}]},
    {"name": "Coins", "components": [{"kind": "Label"}, {"kind": "Counter", "score": "Coins"}]},
    {"name": "Fail", "scale": [0, 0, 0]}, {"name": "Success", "scale": [0, 0, 0]},
    {"name": "Popup", "active": false, "children": [{"name": "Text", "components": [{"kind": "Label", "text": "old"}]}]},
    {"name": "Win", "active": false, "components": [{"kind": "CutSceneWinGame", "SkipButtonCutScene": "Skip", "Controls": "Controls"}]},
    {"name": "Skip", "active": false}, {"name": "Controls"},
    {"name": "WatchAd", "components": [{"kind": "Button"}]},
    {"name": "Loading", "active": false},
    {"name": "S1", "active": false}, {"name": "S2", "active": false}, {"name": "S3", "active": false})" +
         std::string(withAds ? R"(, {"name": "Ads", "components": [{"kind": "AdsManager", "managerId": "m"}]})" : "") +
         "]}";
}

constexpr int kTicks15s = 15 * 60;
constexpr int kCountTicks = 31;  // the counter's half-second count, and one more

// Each test may open the scene several times. The ad service is forgotten before and after every
// test because it is static state that would otherwise carry over from one test to the next.
class GameOverTest : public testing_support::EngineTest {
 protected:
  GameOverTest() { game::registerWorldKinds(engine::Registry::global()); }
  void SetUp() override { AdsManager::forgetService(); }
  void TearDown() override { AdsManager::forgetService(); }

  // Opens the result scene and runs its start.
  void open(bool withAds = false) {
    const char* empty = R"({"objects": [{"name": "Elsewhere"}]})";
    // The other scenes are empty targets for the Next, Restart and Home buttons; their names must
    // match the ones the script loads.
    openScene(resultScene(withAds),
              {{"Gameplay", "", empty}, {"Gameplay 1", "", empty}, {"Gameplay2", "", empty}, {"StartScene", "", empty}});
    ticks(1);
    script = GameOverScript::instance.get();
    ASSERT_NE(script, nullptr);
    // When a test opens the scene again, the static instance must have moved on to the script of
    // the new scene.
    ASSERT_EQ(script, object("Main Camera").getComponent<GameOverScript>());
  }
  // Ads start up (one tick) and the app-open ad ends (one more).
  void openWithAds() {
    open(true);
    ticks(2);
  }
  // Call this before open(): it stores the key that makes the script's start choose the win path,
  // and the level that the reward and achievement depend on.
  void win(int32_t level = 1) {
    prefs().setInt("LevelSuccess", 1);
    StaticVariables::LevelCounter = level;
  }

  bool on(const std::string& name) { return object(name).activeSelf(); }
  float scaleOf(const std::string& name) { return object(name).transform().localScale().x; }
  int coins() { return prefs().getInt("ToatlEarning"); }
  AudioScript& audio() { return *object("Main Camera").getComponent<AudioScript>(); }
  bool musicPlaying() { return audio().bgMusicAudioSource.get()->isPlaying(); }
  int clicks() { return audio().buttonClickSource.get()->playCount(); }
  CutSceneWinGame& cutScene() { return *object("Win").getComponent<CutSceneWinGame>(); }
  int logged(const std::string& line) { return eng().log().count(line); }

  GameOverScript* script = nullptr;
};

// Levels 1 and 2 pay a fixed 1000 whatever the bet; later levels pay 500 plus the bet, so a bet of
// 200 gives 700 and no bet gives 500. The level counter stops at 18 and the second counter at 11.
TEST_F(GameOverTest, WinsByLevel) {
  struct Case {
    int32_t level, level1;
    int32_t bet;  // 0: no bet stored
    int32_t reward;
    int achievement;  // index of the popup's text; -1: no popup
    int32_t levelAfter, level1After;
  } cases[] = {
      {1, 1, 5000, 1000, -1, 2, 2},  {2, 5, 5000, 1000, -1, 3, 6}, {3, 9, 0, 500, 8, 4, 10},
      {4, 10, 200, 700, 0, 5, 11},   {5, 11, 200, 700, 1, 6, 11},  {6, 1, 200, 700, 9, 7, 2},
      {7, 1, 200, 700, 2, 8, 2},     {8, 1, 200, 700, 10, 9, 2},   {9, 1, 200, 700, 3, 10, 2},
      {10, 1, 200, 700, 11, 11, 2},  {11, 1, 200, 700, 4, 12, 2},  {12, 1, 200, 700, -1, 13, 2},
      {13, 1, 200, 700, 5, 14, 2},   {14, 1, 200, 700, -1, 15, 2}, {15, 1, 200, 700, 6, 16, 2},
      {16, 1, 200, 700, 7, 17, 2},   {17, 1, 200, 700, -1, 18, 2}, {18, 11, 200, 700, -1, 18, 11},
      {18, 1, INT32_MAX - 100, INT32_MAX, -1, 18, 2},  // sums saturate instead of wrapping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", bet " + std::to_string(c.bet));
    // The rows share one preference store, so it is wiped first; otherwise "UnlockedLevels" would
    // climb from row to row instead of ending at 1.
    prefs().deleteAll();
    eng().log().clear();
    prefs().setInt("ToatlEarning", 300);
    // A zero is left unstored, so that row covers a missing key and not a stored zero.
    if (c.bet) prefs().setInt("Bet", c.bet);
    win(c.level);
    StaticVariables::levelCounter1 = c.level1;
    open();
    EXPECT_EQ(logged("analytics: level_up"), 1);
    EXPECT_EQ(logged("analytics: EarnCurrency earn_virtual_currenty=300"), 1) << "the total before the reward";
    // Called directly to save the fifteen-second wait; the win is processed the same way.
    script->levelCompleted();
    ticks(kCountTicks);
    // The sum is made in 64 bits before it is capped, since 300 plus a reward of INT32_MAX does
    // not fit in 32.
    EXPECT_EQ(coins(), std::min<int64_t>(300LL + c.reward, INT32_MAX));
    EXPECT_EQ(on("Popup"), c.achievement >= 0);
    if (c.achievement >= 0) {
      std::string want = c.achievement == 11 ? "" : "a" + std::to_string(c.achievement);
      EXPECT_EQ(object("Text").getComponent<engine::Label>()->text, want);
    }
    EXPECT_EQ(StaticVariables::LevelCounter, c.levelAfter);
    EXPECT_EQ(StaticVariables::levelCounter1, c.level1After);
    EXPECT_EQ(prefs().getInt("UnlockedLevels"), 1) << "progress rises on every win, the last level too";
  }
}

// Each mode raises only its own key, from the starting values 4, 2 and 7. The locked flag is
// tested before the car flag. In car mode "levelsUnlocked" goes from 10 to 11 together with
// "UnlockedLevels2"; once it is 11, neither moves.
TEST_F(GameOverTest, SavedProgressOfEachMode) {
  struct Case {
    const char* name;
    bool locked, car;
    int32_t levelsUnlocked;
    const char* modeLine;
    int32_t unlocked, unlocked1, unlocked2, levelsUnlockedAfter;
    bool progressLines;
  } cases[] = {
      {"main", false, false, 3, "gameplay", 5, 2, 7, 3, true},
      {"second main", true, false, 3, "gameplay1", 4, 3, 7, 3, true},
      {"both flags: second main wins", true, true, 3, "gameplay1", 4, 3, 7, 3, true},
      {"car", false, true, 10, "gameplay2", 4, 2, 8, 11, false},
      {"car at the cap", false, true, 11, "gameplay2", 4, 2, 7, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().deleteAll();
    eng().log().clear();
    prefs().setInt("UnlockedLevels", 4);
    prefs().setInt("UnlockedLevels1", 2);
    prefs().setInt("UnlockedLevels2", 7);
    prefs().setInt("levelsUnlocked", c.levelsUnlocked);
    StaticVariables::islevellocked = c.locked;
    StaticVariables::isgameplay2 = c.car;
    win(5);
    open();
    script->levelCompleted();
    EXPECT_EQ(logged(c.modeLine), 1);
    EXPECT_EQ(prefs().getInt("UnlockedLevels"), c.unlocked);
    EXPECT_EQ(prefs().getInt("UnlockedLevels1"), c.unlocked1);
    EXPECT_EQ(prefs().getInt("UnlockedLevels2"), c.unlocked2);
    EXPECT_EQ(prefs().getInt("levelsUnlocked"), c.levelsUnlockedAfter);
    EXPECT_EQ(StaticVariables::LevelCounter, 6) << "raised in every mode";
    EXPECT_EQ(logged("staticvariables in GameOver is 6"), c.progressLines ? 1 : 0);
    std::string key = c.locked ? "UnlockedLevels1" : "UnlockedLevels";
    EXPECT_EQ(logged("Unlockedlevels in GameOver is " + std::to_string(prefs().getInt(key))), c.progressLines ? 1 : 0);
    ticks(kCountTicks);
    EXPECT_FLOAT_EQ(scaleOf("Success"), 1.0f) << "the success panel pops in, also at the car-mode cap";
    EXPECT_TRUE(on("Popup")) << "level 5 has an achievement in every mode";
  }
}

// The tests are LevelSuccess 1, TimesUp 2, TimesUp 3 and Gameplay2 2, and one does not rule out
// another: the first row gets both the cut-scene and the fail panel. Only TimesUp 2 reports the
// bet as spent. Gameplay2 drops from 2 to 1 once shown, so the same crash is not shown again.
TEST_F(GameOverTest, ResultKeysAreFourIndependentTests) {
  struct Case {
    const char* name;
    int32_t success, timesUp, gameplay2;
    bool cutScene, fail;
    bool spend;
    int32_t gameplay2After;
  } cases[] = {
      {"win and time up both", 1, 2, 0, true, true, true, 0},
      {"time up", 0, 2, 0, false, true, true, 0},
      {"fight given up", 0, 3, 0, false, true, false, 0},
      {"car crash given up", 0, 0, 2, false, true, false, 1},
      {"crash already shown", 0, 0, 1, false, false, false, 1},
      {"nothing stored", 0, 0, 0, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().deleteAll();
    eng().log().clear();
    prefs().setInt("Bet", 250);
    prefs().setInt("LevelSuccess", c.success);
    prefs().setInt("TimesUp", c.timesUp);
    prefs().setInt("Gameplay2", c.gameplay2);
    eng().clock().setTimeScale(0.0f);  // as a crash give-up leaves it
    open();
    EXPECT_EQ(logged("gameover"), 1);
    EXPECT_FLOAT_EQ(eng().clock().timeScale(), 1.0f);
    EXPECT_EQ(on("Win"), c.cutScene);
    EXPECT_EQ(on("Controls"), !c.cutScene) << "hidden while the cut-scene plays";
    EXPECT_EQ(on("Skip"), c.cutScene);
    EXPECT_EQ(musicPlaying(), !c.cutScene);
    EXPECT_EQ(audio().RoosterCrowClcikSource.get()->playCount(), c.cutScene ? 1 : 0);
    EXPECT_EQ(clicks() > 0, c.fail);
    EXPECT_EQ(logged("analytics: EarnCurrency earn_virtual_currenty=0"), c.success ? 1 : 0);
    EXPECT_EQ(logged("analytics: SpendCurrency spend_virtual_currency=250"), c.spend ? 1 : 0);
    EXPECT_EQ(logged("gameplay2failed"), c.gameplay2 == 2 ? 1 : 0);
    EXPECT_EQ(prefs().getInt("Gameplay2"), c.gameplay2After);
    ticks(kCountTicks);
    EXPECT_FLOAT_EQ(scaleOf("Fail"), c.fail ? 1.0f : 0.0f);
    // Still zero even on a win, because half a second is far short of the cut-scene's end, where
    // the success panel would appear.
    EXPECT_FLOAT_EQ(scaleOf("Success"), 0.0f);
  }
}

TEST_F(GameOverTest, CutSceneEndsAtFifteenSecondsAndTheControlsAndMusicComeBack) {
  win(4);
  open();
  // The tick inside open() starts the timer and does not count towards it, so 899 more leave it
  // one short and the next one fires it.
  ticks(kTicks15s - 1);
  EXPECT_FALSE(script->winProcessed());
  EXPECT_TRUE(on("Win"));
  ticks(1);
  EXPECT_TRUE(script->winProcessed());
  EXPECT_FALSE(on("Win"));
  EXPECT_TRUE(on("Controls"));
  EXPECT_FALSE(on("Skip"));
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(CutSceneWinGame::instance.get(), &cutScene());
}

TEST_F(GameOverTest, SkipAtFiveSecondsProcessesTheWinOnce) {
  prefs().setInt("Bet", 100);
  win(3);
  openWithAds();
  // One tick in open(), two in openWithAds() and these 297 make 300, which is five seconds, when
  // the skip button is due.
  ticks(5 * 60 - 3);
  EXPECT_FALSE(script->winProcessed());
  ASSERT_TRUE(on("Skip"));
  cutScene().RewardedShow();
  ticks(1);  // the ad ends and its completion arrives at the next delivery
  EXPECT_TRUE(script->winProcessed());
  EXPECT_FALSE(on("Win"));
  EXPECT_TRUE(on("Controls"));
  EXPECT_TRUE(musicPlaying());
  EXPECT_FALSE(script->isScheduled("levelCompleted"));
  // Runs well past the point where the timer would have fired, to prove that the skip cancelled
  // it: the total stays at 500 plus the bet of 100.
  ticks(kTicks15s);
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(StaticVariables::LevelCounter, 4);
  EXPECT_EQ(prefs().getInt("UnlockedLevels"), 1);
  EXPECT_EQ(logged("gameplay"), 1);
}

TEST_F(GameOverTest, LateAdCompletionDoesNothing) {
  win(1);
  openWithAds();
  // The ad now stays up until finishPresenting is called, so the test decides when its completion
  // arrives.
  eng().services().ads->setAutoFinish(false);
  ticks(14 * 60);
  cutScene().RewardedShow();  // the ad is still showing at the 15-second mark
  // 842 ticks have passed when the ad opens and 962 after this wait, so the timer passes its 900
  // while the ad still shows and processes the win first.
  ticks(2 * 60);
  ASSERT_TRUE(script->winProcessed());
  ticks(kCountTicks);
  eng().services().ads->finishPresenting(engine::AdOutcome::Complete);
  ticks(kCountTicks);
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(StaticVariables::LevelCounter, 2);
  EXPECT_EQ(logged("gameplay"), 1);
}

TEST_F(GameOverTest, AdCompletingAfterTheSceneHasGoneIsDropped) {
  win(1);
  openWithAds();
  eng().services().ads->setAutoFinish(false);
  ticks(60);
  cutScene().RewardedShow();
  // Leaves while the ad is still up, so its completion arrives when the cut-scene that asked for
  // it no longer exists. It must neither process the win nor log a line about the cut-scene.
  script->Next();
  ticks(1);
  ASSERT_EQ(eng().scenes().activeName(), "Gameplay");
  eng().services().ads->finishPresenting(engine::AdOutcome::Complete);
  ticks(2);
  EXPECT_EQ(StaticVariables::LevelCounter, 1) << "left before the win was processed";
  EXPECT_EQ(eng().log().countContaining("CutSceneWinGame"), 0);
}

TEST_F(GameOverTest, AdNotWatchedToTheEndOrNoAdWrapperLetsTheCutScenePlayOn) {
  win(1);
  openWithAds();
  // An ad that was skipped earns nothing, so the cut-scene goes on as if the button had not been
  // pressed.
  eng().services().ads->setOutcome(engine::AdOutcome::Skip);
  cutScene().RewardedShow();
  ticks(2);
  EXPECT_FALSE(script->winProcessed());

  AdsManager::forgetService();
  win(1);
  open();
  cutScene().RewardedShow();
  ticks(2);
  EXPECT_FALSE(script->winProcessed());
  // The timer is still pending, so the win is only delayed to the cut-scene's end and not lost.
  EXPECT_TRUE(script->isScheduled("levelCompleted"));
}

TEST_F(GameOverTest, QuickNextAfterAWinLosesNoCoins) {
  win(1);
  open();
  script->levelCompleted();
  // Leaves before the half-second count on the label could finish, so the stored total must not
  // depend on that count.
  script->Next();
  ticks(1);
  ASSERT_EQ(eng().scenes().activeName(), "Gameplay");
  EXPECT_EQ(coins(), 1000);
}

TEST_F(GameOverTest, ButtonsLoadTheSceneOfTheMode) {
  struct Case {
    const char* button;
    bool locked, car;
    const char* scene;
    bool click;
  } cases[] = {
      {"Next", false, false, "Gameplay", true},      {"Next", true, true, "Gameplay 1", true},
      {"Next", false, true, "Gameplay2", true},      {"Restart", false, false, "Gameplay", true},
      {"Restart", true, false, "Gameplay 1", true},  {"Restart", false, true, "Gameplay2", true},
      {"HomeButton", true, true, "StartScene", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " to " + c.scene);
    StaticVariables::islevellocked = c.locked;
    StaticVariables::isgameplay2 = c.car;
    open();
    int before = clicks();
    const auto* kind = engine::Registry::global().find("GameOverScript");
    // Called by name through the registry, as a scene's button binding names it, so a method
    // missing from the registration fails here too.
    kind->findMethod(c.button)->call(*script, {});
    EXPECT_TRUE(on("Loading"));
    EXPECT_EQ(clicks() - before, c.click ? 1 : 0);
    ticks(1);
    EXPECT_EQ(eng().scenes().activeName(), c.scene);
  }
}

TEST_F(GameOverTest, FrameStepShowsTheTotalAndHidesTheDoubleCoinsButton) {
  // A negative total shows that the label prints the stored number as it is, with its sign, after
  // one leading space.
  prefs().setInt("ToatlEarning", -40);
  open();
  EXPECT_EQ(object("Coins").getComponent<engine::Label>()->text, " -40");
  EXPECT_FALSE(on("WatchAd"));
  script->WatchAd();
  EXPECT_EQ(logged("Rewarded"), 1);
}

TEST_F(GameOverTest, TotalEarn2XDoublesAtOnceAndSaturates) {
  open();
  prefs().setInt("ToatlEarning", 700);
  script->TotalEarn2X();
  EXPECT_EQ(coins(), 1400);
  // This is 1073741833; doubled it would be 2147483666, which is 19 above INT32_MAX, so the result
  // must stop at the limit.
  prefs().setInt("ToatlEarning", INT32_MAX / 2 + 10);
  script->TotalEarn2X();
  EXPECT_EQ(coins(), INT32_MAX);
}

// The three routines start together and wait one, two and three seconds. At half speed a game
// second lasts 120 ticks, so the stars appear at ticks 120, 240 and 360, each checked one tick
// before and at its moment.
TEST_F(GameOverTest, StarRoutinesWaitTheirSecondsOfGameTime) {
  open();
  script->OneStar();
  script->TwoStar();
  script->threeStar();
  eng().clock().setTimeScale(0.5f);
  for (int s = 1; s <= 3; ++s) {
    ticks(119);
    EXPECT_FALSE(on("S" + std::to_string(s)));
    ticks(1);
    EXPECT_TRUE(on("S" + std::to_string(s)));
  }
}

TEST_F(GameOverTest, MissingSceneFieldsWriteOneLineEachAndSkipTheStep) {
  win(3);
  openScene(R"({"objects": [{"name": "Main Camera", "components": [{"kind": "GameOverScript"}]}]})");
  ticks(1);
  GameOverScript* bare = GameOverScript::instance.get();
  ASSERT_NE(bare, nullptr);
  // The frame step meets its missing fields again on each of these ticks, yet each field may be
  // reported only once.
  ticks(3);
  bare->levelCompleted();
  bare->Next();
  ticks(2);
  for (const char* field : {"mAudioScript", "cutSceneWin", "Earning", "watchad", "_counter", "LevelSuccess", "loading"})
    EXPECT_EQ(eng().log().countContaining(std::string("'") + field + "' is missing"), 1) << field;
  EXPECT_EQ(StaticVariables::LevelCounter, 4) << "the rest of the win still runs";
  EXPECT_EQ(prefs().getInt("UnlockedLevels"), 1);
}

}  // namespace
