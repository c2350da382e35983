/*
 * Drives a MainScript inside a generated world scene and checks level set-up, the countdown, the
 * dialogs and the farm building. A test sets static variables and stored preferences, opens the
 * scene so that components wake, then runs a frame so that the level starts. Static variables, the
 * countdown among them, are not part of a scene, so values meant for a level must be in place
 * before its first frame. Later effects are reached by running frames or seconds, and results are
 * read from object states, labels, preferences and the log.
 */
#include "world/main_script.h"

#include "core/static_variables.h"
#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "world/level_table.h"
#include "world/real_camera.h"

namespace {

using game::MainScript;
using game::StaticVariables;

// Fractions are cut off rather than rounded, so 59.9 reads 00:59, and negative times read as zero.
// Minutes don't roll over into hours: 850 is 14 * 60 + 10, and 6000 gives 100:00.
TEST(TimeTextTest, Formats) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{850, "14:10"}, {59.9f, "00:59"}, {0, "00:00"}, {-0.4f, "00:00"}, {-75, "00:00"},
               {6000, "100:00"}, {9.99f, "00:09"}, {61, "01:01"}};
  for (const Case& c : cases) EXPECT_EQ(MainScript::ToHourseMinutesSeconds(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(MainScript::ToDualDigit(7), "07");
  EXPECT_EQ(MainScript::ToDualDigit(12), "12");
  EXPECT_EQ(MainScript::ToMinutesSeconds(125), "02Min, 05Sec");
  // With no seconds left over, the text drops the seconds part and spells the unit out in full.
  EXPECT_EQ(MainScript::ToMinutesSeconds(120), "02Minutes");
}

// A world scene with just what the level driver touches.
std::string worldScene() {
  std::string positions, positions2, objectives, markers, pieces, builds, objects;
  // Builds the inside of a JSON array: each path is quoted, and a comma goes before every entry
  // but the first.
  auto add = [&](std::string& list, const std::string& path) { list += (list.empty() ? "" : ", ") + ("\"" + path + "\""); };
  // Point i lies at x = 10 * i and faces 90 * i degrees, so a test can work out from the player's
  // pose which point gave the position and which the rotation.
  for (int i = 0; i < 3; ++i) {
    objects += R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 10) +
               R"(, 0, 0], "rotation": [0, )" + std::to_string(i * 90) + R"(, 0]},)";
    add(positions, "P" + std::to_string(i));
  }
  // Each of these points has its own z, 100 to 109, so comparing positions is enough to tell which
  // one was used.
  for (int i = 0; i < 10; ++i) {
    objects += R"({"name": "Q)" + std::to_string(i) + R"(", "position": [0, 0, )" + std::to_string(100 + i) +
               R"(], "rotation": [0, )" + std::to_string(i * 10) + R"(, 0]},)";
    add(positions2, "Q" + std::to_string(i));
  }
  // One objective per main level, all inactive at first, so that one found active must have been
  // switched on by the script.
  for (int i = 0; i < 18; ++i) {
    objects += R"({"name": "O)" + std::to_string(i) + R"(", "active": false},)";
    add(objectives, "O" + std::to_string(i));
  }
  // M entries fill countreyroosters, the opponent board, and F entries fill constructionprocess,
  // the farm pieces. The index in the name is the slot or piece number that the tests check.
  for (int i = 0; i < 15; ++i) {
    objects += R"({"name": "M)" + std::to_string(i) + R"(", "active": false},)";
    add(markers, "M" + std::to_string(i));
    objects += R"({"name": "F)" + std::to_string(i) + R"(", "active": false},)";
    add(pieces, "F" + std::to_string(i));
  }
  for (int i = 0; i < 8; ++i) {
    objects += R"({"name": "B)" + std::to_string(i) + R"(", "active": false},)";
    add(builds, "B" + std::to_string(i));
  }
  // Each generated object ends in a comma, so the fixed objects have to follow them to keep the
  // JSON valid.
  return R"({"objects": [)" + objects + R"(
    {"name": "Hero", "tag": "Player"},
    {"name": "strtcon", "children": [{"name": "s1"}]}, {"name": "strt2con", "children": [{"name": "s2"}]},
    {"name": "strt3con", "children": [{"name": "s3"}]}, {"name": "strt4con", "children": [{"name": "s4"}]},
    {"name": "Crouching", "components": [{"kind": "Button"}]},
    {"name": "crouch", "components": [{"kind": "Image"}, {"kind": "Button"}]},
    {"name": "adscrouch", "components": [{"kind": "Image"}]},
    {"name": "Pause", "active": false}, {"name": "Objective", "active": false}, {"name": "Help", "active": false},
    {"name": "SettingsDialog", "active": false}, {"name": "Wheel", "active": false}, {"name": "Icons", "active": false},
    {"name": "BuildDialog", "active": false}, {"name": "BuildBar", "active": false,
      "components": [{"kind": "Image", "fillAmount": 0}]},
    {"name": "HudButtons"}, {"name": "Friend", "active": false}, {"name": "CutScene", "active": false},
    {"name": "Labels", "components": [{"kind": "Label"}]},
    {"name": "ObjText", "components": [{"kind": "Label"}]},
    {"name": "Earning", "components": [{"kind": "Label"}, {"kind": "AudioSource"}, {"kind": "Counter", "score": "Earning"}]},
    {"name": "WatchAd", "components": [{"kind": "Button"}]},
    {"name": "Main Camera", "components": [{"kind": "Camera"}, {"kind": "RealCamera"}, {"kind": "AudioScript"},
      {"kind": "MainScript", "maincamera": "Main Camera",
      "Positions": [)" + positions + R"(], "Positions2": [)" + positions2 + R"(], "Objectives": [)" + objectives +
         R"(], "countreyroosters": [)" + markers + R"(], "constructionprocess": [)" + pieces +
         R"(], "constructionechievement": [)" + builds + R"(],
      "PauseScreen": "Pause", "Objective": "Objective", "qquestiondialogue": "Help", "settingsdialogue": "SettingsDialog",
      "spinthewheel": "Wheel", "icons": "Icons", "BuildFarmDialogue": "BuildDialog", "buildfarmbaar": "BuildBar",
      "BuildFarmFilling": "BuildBar", "Gameplaybuttons": "HudButtons", "character": "Friend",
      "CutSceneShowStart": "CutScene", "TimeText": "Labels", "ObjText": "ObjText", "Earning": "Earning",
      "watchadd": "WatchAd", "_counter": "Earning"}]}
  ]})";
}

class MainScriptTest : public testing_support::EngineTest {
 protected:
  // Kinds are registered before any scene is opened, since the scene text refers to components by
  // kind name.
  MainScriptTest() { game::registerWorldKinds(engine::Registry::global()); }
  // StartScene and LevelSelection are empty scenes that the script can load. With false, GameOver
  // is left out of the build list, so loading it fails and the world scene stays open.
  void open(bool withGameOver = true) {
    std::vector<engine::SceneEntry> more{{"StartScene", "", R"({"objects": []})"},
                                         {"LevelSelection", "", R"({"objects": []})"}};
    if (withGameOver) more.push_back({"GameOver", "", R"({"objects": [{"name": "Result"}]})"});
    openScene(worldScene(), more);
    // Looked up again on each open, because the component belongs to the scene just built.
    ms = object("Main Camera").getComponent<MainScript>();
  }
  // The single frame runs the level's set-up and also the first countdown step, which is why
  // expected times below are a sixtieth of a second short.
  void startLevel() {
    open();
    ticks(1);
  }
  std::string text() { return object("ObjText").getComponent<engine::Label>()->text; }
  bool on(const std::string& name) { return object(name).activeSelf(); }
  engine::Vec3 heroPos() { return object("Hero").transform().position(); }
  // As a scene's button binding or a scheduled call reaches it.
  static void call(MainScript& m, const std::string& method) {
    const engine::MethodInfo* info = m.kind()->findMethod(method);
    ASSERT_NE(info, nullptr) << method;
    info->call(m, {});
  }

  MainScript* ms = nullptr;
};

// No frame is run, so these changes come from waking alone. A chosen opponent is a string and
// turns into "null", the integer 1 of a beaten one is kept, and a key that was never stored must
// not be created.
TEST_F(MainScriptTest, WakeClearsChosenOpponentsOnly) {
  prefs().setString("UKRooster", "UKRooster");
  prefs().setInt("PakRooster", 1);
  prefs().setString("AusRooster", "null");
  prefs().setInt("UnlockedLevels", 4);
  open();
  EXPECT_EQ(prefs().getString("UKRooster"), "null");
  EXPECT_EQ(prefs().getInt("PakRooster"), 1);
  EXPECT_EQ(prefs().getString("AusRooster"), "null");
  EXPECT_FALSE(prefs().hasKey("IranRooster"));
  EXPECT_TRUE(eng().log().contains("Mainscript is4"));
}

TEST_F(MainScriptTest, LevelStartResetsKeysAndShowsCoins) {
  // The coin total may be negative, and the label shows it with a space in front.
  prefs().setInt("ToatlEarning", -100);
  prefs().setInt("TimesUp", 2);
  prefs().setInt("LevelSuccess", 1);
  startLevel();
  EXPECT_EQ(prefs().getInt("TimesUp"), 0);
  EXPECT_EQ(prefs().getInt("LevelSuccess"), 0);
  EXPECT_TRUE(prefs().hasKey("ThreeStars"));
  EXPECT_EQ(object("Earning").getComponent<engine::Label>()->text, " -100");
  EXPECT_FALSE(object("Crouching").getComponent<engine::Button>()->enabled());
  EXPECT_FALSE(object("crouch").getComponent<engine::Image>()->enabled());
  EXPECT_TRUE(on("crouch")) << "only the components are switched off";
}

TEST_F(MainScriptTest, MainModeTable) {
  // Levels 3 to 17 share this one objective text.
  const std::string T =
      "Choose the rooster of your opponent country if available and fight to earn and build your own farm";
  struct Case {
    int level;
    int spawn;  // -1 random, -2 not moved, else Positions2 entry
    std::string text;
    float time;
    bool buildDialog;
  } cases[] = {
      {1, -1, "Go collect coins from your friend", 120, false},
      {2, -1, "Now you have the coins buy a car and rooster from the dealer", 140, false},
      {3, -1, T, 250, false},  {4, 8, T, 250, true},  {5, 0, T, 250, true},  {6, 1, T, 250, true},
      {7, 7, T, 250, true},    {8, 2, T, 250, true},  {9, 7, T, 250, true},  {10, 3, T, 250, true},
      {11, 7, T, 250, true},   {12, 4, T, 250, true}, {13, -1, T, 250, false}, {14, 5, T, 250, true},
      {15, -1, T, 250, false}, {16, -1, T, 300, true}, {17, -2, T, 300, true},
      {18, 7, "Go to the red indicator and your farm is now developed", 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StaticVariables::LevelCounter = c.level;
    open();
    // Read after the scene opens but before its first frame, so that level 17 can be shown to
    // leave the player where the scene placed it.
    engine::Vec3 before = heroPos();
    ticks(1);
    EXPECT_EQ(text(), c.text);
    // The first frame has already taken 1/60 s, so level 1 reads about 119.983 instead of 120.
    EXPECT_NEAR(MainScript::targetTime, c.time - 1.0f / 60, 1e-3);
    EXPECT_EQ(on("BuildDialog"), c.buildDialog);
    // Exactly one of the two panels is up: a level with something to build opens the build dialog
    // in place of the objective.
    EXPECT_EQ(on("Objective"), !c.buildDialog);
    EXPECT_TRUE(on("O" + std::to_string(c.level - 1)));
    if (c.spawn >= 0) {
      EXPECT_EQ(heroPos(), object("Q" + std::to_string(c.spawn)).transform().position());
    } else if (c.spawn == -2) {
      EXPECT_EQ(heroPos(), before);
    } else {
      // A random spawn has no single point to compare with, so only the height is checked here;
      // the draw itself is covered by the next test.
      EXPECT_EQ(heroPos().y, 0.0f);
    }
    EXPECT_EQ(on("Friend"), c.level == 1);
    EXPECT_EQ(on("Icons"), c.level == 2);
  }
}

TEST_F(MainScriptTest, RandomSpawnDrawsPositionAndRotationApart) {
  StaticVariables::LevelCounter = 1;
  std::set<std::pair<int, int>> seen;
  // Fixed seeds make the draws repeatable. Three positions and three rotations drawn apart give 9
  // pairs, while one shared index would give only 3.
  for (int seed = 0; seed < 60; ++seed) {
    eng().random().reseed(seed);
    open();
    ticks(1);
    int pos = static_cast<int>(heroPos().x / 10);
    // Rounding absorbs small errors from the conversion to Euler angles; cutting off would turn
    // 89.99 / 90 into 0 instead of 1.
    int yaw = static_cast<int>(std::lround(object("Hero").transform().eulerAngles().y / 90));
    seen.insert({pos, yaw});
  }
  EXPECT_EQ(seen.size(), 9u);
}

// Level 19 has no row, so nothing sets a new time and the countdown goes on from the value left in
// the static variable. Starting from zero, it runs out in the first frame.
TEST_F(MainScriptTest, BeyondTheTableTheCountdownCarriesOn) {
  StaticVariables::LevelCounter = 19;
  MainScript::targetTime = 0.0f;  // as in the first world scene of a run
  startLevel();
  EXPECT_EQ(prefs().getInt("TimesUp"), 2);
  // One more frame lets the requested scene change happen before the active name is read.
  ticks(1);
  EXPECT_EQ(eng().scenes().activeName(), "GameOver");
}

// isgameplay2 alone selects the car levels, as the next test shows. With islevellocked set as well
// the main levels win, hence the objective text of main level 2.
TEST_F(MainScriptTest, BothFlagsRunTheMainModeSetUp) {
  StaticVariables::islevellocked = true;
  StaticVariables::isgameplay2 = true;
  StaticVariables::LevelCounter = 2;
  startLevel();
  EXPECT_EQ(text(), "Now you have the coins buy a car and rooster from the dealer");
}

TEST_F(MainScriptTest, CarModeTextAndCountdownFollowTheCarLevel) {
  StaticVariables::isgameplay2 = true;
  const char* first = "Find car then drive the car and pickup 2 Roosters on road and avoid rocks in road";
  struct Case {
    int n;
    const char* text;
    int playedAs;  // a counter outside the car levels plays level 1, with an error line
  } cases[] = {{1, first, 1},
               {7, "Find car then drive the car and pickup 8 Roosters on road and avoid rocks in road", 7},
               {10, "Find car then drive the car and pickup 11 Roosters on road and avoid rocks in road", 10},
               {0, first, 1}, {11, first, 1}, {18, first, 1}};
  StaticVariables::LevelCounter = 5;  // the panel still follows the main level
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    StaticVariables::levelCounter1 = c.n;
    // The log grows over the cases, so each one is judged by the difference from its own starting
    // count.
    int errorsBefore = eng().log().countContaining("is not in the table");
    startLevel();
    EXPECT_EQ(text(), c.text);
    EXPECT_NEAR(MainScript::targetTime, 850.0f - 1.0f / 60, 1e-3);
    // A counter outside 1 to 10 is written back as 1, so code that reads it later sees the level
    // actually played.
    EXPECT_EQ(StaticVariables::levelCounter1, c.playedAs);
    EXPECT_EQ(eng().log().countContaining("is not in the table") - errorsBefore, c.playedAs == c.n ? 0 : 1);
    EXPECT_TRUE(on("BuildDialog"));
  }
}

TEST_F(MainScriptTest, OpponentBoardAndFarmFromLevelThree) {
  // An opponent's stored value decides its marker: the integer 1 hides slot 5, and the other 14
  // slots stay on.
  prefs().setInt("UKRooster", 1);         // slot 5, beaten
  prefs().setString("IranRooster", "x");  // a string reads as 0: stays
  StaticVariables::LevelCounter = 8;
  startLevel();
  for (int slot = 0; slot < 15; ++slot) EXPECT_EQ(on("M" + std::to_string(slot)), slot != 5) << slot;
  // The pieces of the levels before 8, the same set the level table test expects for that level.
  std::set<int> built{0, 1, 8, 9, 12, 13, 14};
  for (int piece = 0; piece < 15; ++piece) EXPECT_EQ(on("F" + std::to_string(piece)), built.count(piece) > 0) << piece;
  // Only the marker of the piece this level builds is lit, and marker 2 stands for piece 2.
  for (int b = 0; b < 8; ++b) EXPECT_EQ(on("B" + std::to_string(b)), b == 2) << b;
}

TEST_F(MainScriptTest, TimeUpInTheFrameThatCrossesZero) {
  StaticVariables::LevelCounter = 1;
  // Without a result scene to go to, the frame's state stays to be read.
  open(false);
  // The level has to start first, because its set-up would overwrite the short time written next.
  ticks(1);
  MainScript::targetTime = 0.3f;
  eng().clock().setTimeScale(30.0f);  // frames of half a second
  // At time scale 30 a frame lasts 30/60 = 0.5 s, so 0.3 would drop to -0.2. The countdown must
  // stop at zero and report the time as up in this same frame.
  ticks(1);
  EXPECT_EQ(object("Labels").getComponent<engine::Label>()->text, "00:00");
  EXPECT_EQ(MainScript::targetTime, 0.0f);
  EXPECT_EQ(prefs().getInt("TimesUp"), 2);
  EXPECT_TRUE(eng().log().contains("Scene 'GameOver' couldn't be loaded because it is not in the build list."));
}

TEST_F(MainScriptTest, PauseScreenHoldsTheCountdown) {
  StaticVariables::LevelCounter = 3;
  startLevel();
  ms->PauseButton();
  float held = MainScript::targetTime;
  std::string label = object("Labels").getComponent<engine::Label>()->text;
  // Long enough for a running countdown to lose five seconds and change its label.
  seconds(5);
  EXPECT_EQ(MainScript::targetTime, held);
  EXPECT_EQ(object("Labels").getComponent<engine::Label>()->text, label);
  // Pausing leaves the clock running at normal speed, so the countdown is held by the script
  // itself and not by a time scale of zero.
  EXPECT_EQ(eng().clock().timeScale(), 1.0f);
  ms->resume();
  EXPECT_FALSE(on("Pause"));
  EXPECT_TRUE(on("HudButtons"));
}

TEST_F(MainScriptTest, HelpTextsByLevel) {
  struct Case {
    int level;
    const char* fragment;  // nullptr: the label keeps its text
  } cases[] = {{1, "Go collect coins from your friend"},
               {3, "Choose the opponent rooster from different countries and fight"},
               {13, "if you go fast then drive the car and fight to earn"},
               {15, "fighet"},
               {18, "Go to the red indicator"},
               {19, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StaticVariables::LevelCounter = c.level;
    startLevel();
    // Kept for level 19, which has no row and therefore no help text: the dialog still opens, but
    // the label must not change.
    std::string before = text();
    ms->QuestionMark();
    EXPECT_TRUE(on("Help"));
    if (c.fragment) EXPECT_NE(text().find(c.fragment), std::string::npos) << text();
    else EXPECT_EQ(text(), before);
  }
}

// At level 1 the button leads into the cut scene and keeps the play buttons hidden. At level 2
// there is no cut scene and play begins at once.
TEST_F(MainScriptTest, OkButtonByLevel) {
  StaticVariables::LevelCounter = 1;
  startLevel();
  ms->OkButton();
  EXPECT_TRUE(on("CutScene"));
  EXPECT_FALSE(on("HudButtons"));
  EXPECT_FALSE(on("Objective"));
  StaticVariables::LevelCounter = 2;
  startLevel();
  ms->OkButton();
  EXPECT_FALSE(on("CutScene"));
  EXPECT_TRUE(on("HudButtons"));
  EXPECT_EQ(eng().clock().timeScale(), 1.0f);
}

TEST_F(MainScriptTest, CarLevelButtonsAndSpends) {
  startLevel();
  // Button k of the car levels shows objective k-1 and spawns at point k-1.
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // Cleared on each pass, so that finding it set afterwards proves this very button switched to
    // the car levels.
    StaticVariables::isgameplay2 = false;
    call(*ms, "level" + std::to_string(k));
    EXPECT_TRUE(StaticVariables::isgameplay2);
    EXPECT_TRUE(on("O" + std::to_string(k - 1)));
    EXPECT_EQ(heroPos(), object("Q" + std::to_string(k - 1)).transform().position());
  }

  struct Case {
    // The price is 100 and is taken only when the coins cover it: exactly 100 goes to 0, 99 is
    // left alone, and 250 becomes 150.
    int coins, after;
  } cases[] = {{100, 0}, {99, 99}, {250, 150}};
  for (const Case& c : cases) {
    prefs().setInt("ToatlEarning", c.coins);
    ms->SpendCoins();
    EXPECT_EQ(prefs().getInt("ToatlEarning"), c.after);
  }
}

// Covers both stored states: with Crouch at 1 the call switches the static flag off, and with 0 it
// stores 1.
TEST_F(MainScriptTest, CrouchUnlock) {
  startLevel();
  StaticVariables::isCrouch = true;
  prefs().setInt("Crouch", 1);
  ms->CrouchUnlocked();
  EXPECT_FALSE(StaticVariables::isCrouch);
  prefs().setInt("Crouch", 0);
  ms->CrouchUnlocked();
  EXPECT_EQ(prefs().getInt("Crouch"), 1);
}

// The script gets none of its scene references and there is no player either. Each step that needs
// one must log and carry on, so reaching the last line matters as much as the count.
TEST_F(MainScriptTest, MissingSceneObjectsAreSkippedWithAnErrorLine) {
  openScene(R"({"objects": [{"name": "Main Camera", "components": [{"kind": "MainScript"}]}]})");
  ticks(3);
  MainScript* m = object("Main Camera").getComponent<MainScript>();
  m->PauseButton();
  m->OkButton();
  m->Respawn();
  call(*m, "level3");
  EXPECT_GT(eng().log().countContaining("step skipped"), 0);
}

// Follows one build from button to finish: the dialog closes and the bar shows at once, the charge
// is made within 1 s, the piece stands by 3.05 s, and the objective returns by 7.05 s.
TEST_F(MainScriptTest, BuildAtLevelFiveChargesAndShowsThePieceLater) {
  StaticVariables::LevelCounter = 5;
  prefs().setInt("ToatlEarning", 300);
  startLevel();
  EXPECT_TRUE(on("BuildDialog"));
  EXPECT_TRUE(on("B0")) << "the marker of the level's piece";
  ms->BildfarmButton();
  EXPECT_FALSE(on("BuildDialog"));
  EXPECT_TRUE(on("HudButtons"));
  EXPECT_TRUE(on("BuildBar"));
  EXPECT_FALSE(on("B0"));
  // Here all four signs go at once, unlike level 4, where they disappear along with the pieces.
  for (const char* s : {"s1", "s2", "s3", "s4"}) EXPECT_FALSE(on(s)) << s;
  // The camera component is off while the build plays and must be back on at the end, or the
  // player would be left without it.
  EXPECT_FALSE(object("Main Camera").getComponent<game::RealCamera>()->enabled());
  seconds(1.0);
  // The build costs 500 and is charged even when the coins don't cover it: 300 - 500 = -200.
  EXPECT_EQ(prefs().getInt("ToatlEarning"), -200);
  EXPECT_FALSE(on("F0"));
  // Brings the total to 3.05 s; the small excess keeps frame rounding from placing the check ahead
  // of the step.
  seconds(2.05);
  EXPECT_TRUE(on("F0"));
  EXPECT_FALSE(on("Objective"));
  seconds(4.0);
  EXPECT_TRUE(on("Objective"));
  EXPECT_TRUE(object("Main Camera").getComponent<game::RealCamera>()->enabled());
}

TEST_F(MainScriptTest, BuildAtLevelFourShowsPiecesOneByOne) {
  StaticVariables::LevelCounter = 4;
  startLevel();
  for (int p : {8, 12, 13, 14}) EXPECT_FALSE(on("F" + std::to_string(p)));
  ms->BildfarmButton();
  // Piece 8 appears straight from the button, while the other three wait for their scheduled
  // steps.
  EXPECT_TRUE(on("F8"));
  EXPECT_TRUE(on("s1"));
  struct Step {
    // Counted from the button press, not from the previous step.
    double at;
    const char* piece;
    const char* sign;
  } steps[] = {{1.55, "F12", "s1"}, {3.05, "F13", "s2"}, {5.05, "F14", "s4"}};
  double now = 0;
  for (const Step& s : steps) {
    // Advances by the difference only, so the waits are 1.55, 1.5 and 2 seconds.
    seconds(s.at - now);
    now = s.at;
    EXPECT_TRUE(on(s.piece)) << s.piece;
    EXPECT_FALSE(on(s.sign)) << s.sign;
  }
  // Level 4 has no build markers, so all eight stay dark.
  for (int b = 0; b < 8; ++b) EXPECT_FALSE(on("B" + std::to_string(b)));
}

// The build steps are scheduled by the names in the level table.
TEST_F(MainScriptTest, EveryBuildStepOfTheTableIsCallableByName) {
  // The registry is asked directly, with no scene open, so this relies on the fixture having
  // registered the kinds. A name missing there would otherwise show up only when its step came
  // due.
  const engine::ComponentKind* kind = engine::Registry::global().find("MainScript");
  ASSERT_NE(kind, nullptr);
  for (const auto& row : game::mainLevels())
    for (const auto& b : row.builds)
      if (b.step) { EXPECT_NE(kind->findMethod(b.step), nullptr) << b.step; }
}

TEST_F(MainScriptTest, BuildBarFillsByAHundredthAFrame) {
  StaticVariables::LevelCounter = 6;
  startLevel();
  ms->BildfarmButton();
  // 50 frames of 0.01 give 0.5, and the tolerance allows two frames either way. The 60 frames
  // after that pass the 100 needed to fill the bar, which then hides.
  ticks(50);
  EXPECT_NEAR(object("BuildBar").getComponent<engine::Image>()->fillAmount(), 0.5f, 0.02f);
  ticks(60);
  EXPECT_FALSE(on("BuildBar"));
}

}  // namespace
