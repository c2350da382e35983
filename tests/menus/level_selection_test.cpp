// The level select and the car mode's level buttons, on small scenes.

#include "core/static_variables.h"
#include <optional>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "menu_fixture.h"
#include "menus/level_selection.h"
#include "menus/levellockublock.h"

namespace {

using game::LevelSelection;
using game::StaticVariables;

// Makes one entry of the scene's object list: for n = 2 an object "Level 2" with a Button and a
// child "Lock 2". The tests find both by these names.
std::string levelButton(int n) {
  return R"({"name": "Level )" + std::to_string(n) + R"(", "components": [{"kind": "Button"}], "children": [{"name": "Lock )" +
         std::to_string(n) + R"("}]})";
}

// `back` lands in PreviousSeneName, the target of BackButton. The comma after the fourth level is
// needed because the camera object follows in the same array. "Model" starts inactive so that a
// test can see the start-up switch it on.
std::string selectScene(const std::string& back = "MainMenu") {
  std::string levels;
  for (int n = 1; n <= 4; ++n) levels += levelButton(n) + ",";
  return R"({"objects": [)" + levels + R"(
    {"name": "Main Camera", "components": [{"kind": "AudioScript", "buttonClick": "click"},
      {"kind": "LevelSelection", "Levels": ["Level 1", "Level 2", "Level 3", "Level 4"], "players": ["Model"],
       "PreviousSeneName": ")" + back + R"(", "LoadingImg": "LoadingImg", "textt": "Mission", "letterpause": 0.1, "audioo": "Mission"}]},
    {"name": "Model", "active": false},
    {"name": "LoadingImg", "active": false},
    {"name": "Mission", "components": [{"kind": "Label", "text": "Pick one"}, {"kind": "AudioSource", "playOnWake": false}]}
  ]})";
}

class LevelSelectionTest : public menus_test::MenuTest {
 protected:
  void open(const std::string& back = "MainMenu") { openAs("LevelSelection", selectScene(back)); }
  LevelSelection& select() { return *object("Main Camera").getComponent<LevelSelection>(); }
  std::string text() { return object("Mission").getComponent<engine::Label>()->text; }
  bool enabled(int n) { return object("Level " + std::to_string(n)).getComponent<engine::Button>()->enabled(); }
  // Runs until the typing stops changing the label.
  void typeAll() { seconds(12); }
};

TEST_F(LevelSelectionTest, LocksFollowTheSavedProgress) {
  // `open` is how many levels, counted from 1, the player can use. A saved 0 counts as 1, and 9 is
  // held to the four buttons of the scene, though the stored key stays 9.
  struct Case {
    int32_t saved;
    int open;
  } cases[] = {{0, 1}, {1, 1}, {3, 3}, {9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    prefs().deleteAll();
    prefs().setInt("UnlockedLevels", c.saved);
    open();
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(enabled(n), n <= c.open) << "level " << n;
      EXPECT_EQ(on("Lock " + std::to_string(n)), n > c.open) << "level " << n;
    }
    EXPECT_EQ(prefs().entries().size(), 1u) << "the select writes no other key";
    EXPECT_EQ(prefs().getInt("UnlockedLevels"), c.saved == 0 ? 1 : c.saved);
  }
}

TEST_F(LevelSelectionTest, OpeningTypesTheMissionOfTheCurrentLevel) {
  // Stopping the clock first gives the check for 1 its meaning: it shows that opening the scene
  // sets the scale back.
  eng().clock().setTimeScale(0.0f);
  // Level numbers start at 1 and the texts at index 0, so level 4 types missionTexts()[3].
  StaticVariables::LevelCounter = 4;
  open();
  EXPECT_EQ(eng().clock().timeScale(), 1.0f);
  EXPECT_TRUE(on("Model"));
  typeAll();
  EXPECT_EQ(text(), LevelSelection::missionTexts()[3]);
  // size() counts bytes, while LevelSelection::characters() steps by code point, so one sound a
  // letter matches this number as long as the text holds one-byte characters.
  EXPECT_EQ(object("Mission").getComponent<engine::AudioSource>()->playCount(),
            static_cast<int>(LevelSelection::missionTexts()[3].size()))
      << "one sound a letter";

  StaticVariables::LevelCounter = 7;
  open();
  typeAll();
  EXPECT_EQ(text(), "Pick one") << "outside 1 to 5 the scene's own text";
}

TEST_F(LevelSelectionTest, TypingWaitsAFrameAndThePauseAfterEachLetter) {
  StaticVariables::LevelCounter = 2;
  // open() runs one tick, which is enough for the first letter.
  open();
  EXPECT_EQ(text(), "K");
  // One more letter costs the scene's letterpause of 0.1 s plus one frame at 60 a second.
  seconds(0.1 + 1.0 / 60);
  EXPECT_EQ(text(), "Ke");
  seconds(0.1 + 1.0 / 60);
  EXPECT_EQ(text(), "Kee");
}

TEST_F(LevelSelectionTest, TheFirstPickSetsTheTimeAndTheLastPickTheLevel) {
  open();
  prefs().setInt("UnlockedLevels", 3);
  // The first pick fixes the load at 8 s: 3 + 4.9 = 7.9 s is still in the select, 0.2 s later it
  // is "Gameplay". Had the second pick restarted the wait, the load would come at 11 s.
  select().LevelNumber(2);
  EXPECT_TRUE(logged("2"));
  seconds(3);
  select().LevelNumber(1);
  EXPECT_EQ(StaticVariables::LevelCounter, 1);
  seconds(4.9);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(text(), LevelSelection::missionTexts()[0].substr(0, text().size())) << "the level-1 text is typing";
  seconds(0.2);
  EXPECT_EQ(scene(), "Gameplay");
  EXPECT_EQ(StaticVariables::LevelCounter, 1);
}

TEST_F(LevelSelectionTest, OtherLevelNumbersOnlySetTheCounter) {
  open();
  for (int n : {4, 0, -3}) {
    select().LevelNumber(n);
    EXPECT_EQ(StaticVariables::LevelCounter, n);
  }
  // Longer than the 8 s between a pick and its load, so a load started by one of these numbers
  // would show.
  seconds(9);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(LevelSelectionTest, BackGoesToItsSceneOrStays) {
  open("NoSuchScene");
  // The argument has no say: the target comes from the scene's PreviousSeneName, and a name
  // outside the build list is logged and leaves the select open.
  select().BackButton("");
  ticks(2);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_TRUE(logged("'PreviousSeneName' names the scene \"NoSuchScene\""));
  open("MainMenu");
  select().BackButton("ignored");
  ticks(1);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(LevelSelectionTest, AModelIndexBeyondTheListIsReported) {
  // `players` holds one entry, at index 0, so 3 is past its end.
  StaticVariables::selectedBus = 3;
  open();
  EXPECT_FALSE(on("Model"));
  EXPECT_TRUE(logged("'players' has no entry 3"));
  EXPECT_FALSE(text().empty()) << "the rest of the start still runs";
}

// Joined again, the pieces of each case give the input, so malformed bytes are passed on and not
// dropped. In the bad continuation case the lead byte E2 calls for two more bytes, "(" is not one
// of them, so E2 stands alone and reading goes on at "(".
TEST(LevelSelectionCharacters, StepByCodePoint) {
  struct Case {
    std::string text;
    std::vector<std::string> characters;
  } cases[] = {
      {"ab", {"a", "b"}},
      {"h\xC3\xA9!", {"h", "\xC3\xA9", "!"}},                      // two-byte letter
      {"\xE2\x82\xAC\xF0\x9F\x90\x93", {"\xE2\x82\xAC", "\xF0\x9F\x90\x93"}},  // three and four bytes
      {"a\xC3", {"a", "\xC3"}},                                     // cut short: the lead byte alone
      {"\xE2(x", {"\xE2", "(", "x"}},                               // bad continuation
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelSelection::characters(c.text), c.characters);
}

class CarLevelButtonsTest : public menus_test::MenuTest {
 protected:
  void open() {
    openAs("Gameplay2", R"({"objects": [
      {"name": "WatchAdUnlockAllLevel", "components": [{"kind": "Image"}]},
      {"name": "L1", "components": [{"kind": "Button"}]}, {"name": "L2", "components": [{"kind": "Button"}]},
      {"name": "L3", "components": [{"kind": "Button"}]},
      {"name": "Levels", "components": [{"kind": "levellockublock", "buttons": ["L1", "L2", "L3"]}]}]})");
  }
  int interactable() {
    int n = 0;
    for (const char* b : {"L1", "L2", "L3"}) n += object(b).getComponent<engine::Button>()->interactable;
    return n;
  }
};

TEST_F(CarLevelButtonsTest, AsManyOpenAsTheProgressSays) {
  struct Case {
    // No stored value and a stored 0 differ here: the missing key is created as 1 and opens one
    // button, the stored 0 stays and opens none.
    std::optional<int32_t> stored;
    int open;
  } cases[] = {{std::nullopt, 1}, {0, 0}, {2, 2}, {20, 3}, {-4, 0}};
  for (const Case& c : cases) {
    prefs().deleteAll();
    if (c.stored) prefs().setInt("levelsUnlocked", *c.stored);
    StaticVariables::isgameplay2 = false;
    open();
    EXPECT_EQ(interactable(), c.open) << (c.stored ? *c.stored : -99);
    EXPECT_EQ(prefs().getInt("levelsUnlocked"), c.stored.value_or(1));
    EXPECT_TRUE(StaticVariables::isgameplay2);
    EXPECT_FALSE(object("WatchAdUnlockAllLevel").getComponent<engine::Image>()->enabled());
  }
  prefs().setInt("levelsUnlocked", 20);
  open();
  prefs().setInt("levelsUnlocked", 1);
  ticks(1);
  EXPECT_EQ(interactable(), 3) << "never made non-interactable again";
}

TEST_F(CarLevelButtonsTest, UnlockingRaisesBothKeysUpToTheLastLevel) {
  open();
  auto& lock = *object("Levels").getComponent<game::levellockublock>();
  struct Case {
    // 11 is the ceiling of levelsUnlocked. 3 goes to 4 and 10 to 11, with UnlockedLevels2 going
    // from 5 to 6 both times; at 11 neither key moves.
    int32_t before, after, progressAfter;
  } cases[] = {{3, 4, 6}, {10, 11, 6}, {11, 11, 5}};
  for (const Case& c : cases) {
    prefs().setInt("levelsUnlocked", c.before);
    prefs().setInt("UnlockedLevels2", 5);
    StaticVariables::isGameplay2levelUnlock = true;
    lock.LevelUnlocked();
    EXPECT_EQ(prefs().getInt("levelsUnlocked"), c.after);
    EXPECT_EQ(prefs().getInt("UnlockedLevels2"), c.progressAfter);
    EXPECT_FALSE(StaticVariables::isGameplay2levelUnlock);
  }
}

}  // namespace
