// The menu of the start screen and the main menu, on small scenes.

#include <climits>
#include <tuple>

#include "core/static_variables.h"
#include "engine/audio/audio_listener.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "menu_fixture.h"
#include "menus/main_menu.h"
#include "menus/start_scene_cut_scene_hide.h"

namespace {

using game::MainMenu;
using game::StaticVariables;

// The two extra-mode buttons start non-interactable, and the dialogues, the loading picture and
// "MusicOff" start inactive, so a test that finds them switched has seen the menu do it.
// "ad200Coins", "GamePlay1", "GamePlay2" and both "WatchAdUnlock" objects are not handed to
// MainMenu through its fields, so their names must stay as they are.
std::string menuScene(const std::string& next = "LoadingCharacterSelection") {
  return R"({"objects": [
    {"name": "Main Camera", "components": [{"kind": "AudioScript", "buttonClick": "click"}, {"kind": "AudioListener"},
      {"kind": "MainMenu", "PlayNextScene": ")" + next + R"(", "MusicOnButton": "MusicOn", "MusicOffButton": "MusicOff",
       "LoadingImg": "LoadingImg", "privacydiag": "privacydiag", "cam": "Main Camera", "NewGameDialogue": "NewGameDialogue",
       "totalEarningTxt": "Coins"}]},
    {"name": "ad200Coins", "components": [{"kind": "Image"}, {"kind": "Button"}]},
    {"name": "GamePlay1", "components": [{"kind": "Button", "interactable": false}]},
    {"name": "GamePlay2", "components": [{"kind": "Button", "interactable": false}]},
    {"name": "WatchAdUnlock1", "components": [{"kind": "Image"}]},
    {"name": "WatchAdUnlock2", "components": [{"kind": "Image"}]},
    {"name": "privacydiag", "active": false},
    {"name": "NewGameDialogue", "active": false},
    {"name": "LoadingImg", "active": false},
    {"name": "MusicOn"},
    {"name": "MusicOff", "active": false},
    {"name": "Coins", "components": [{"kind": "Label"}]}
  ]})";
}

class MainMenuTest : public menus_test::MenuTest {
 protected:
  MainMenu& menu() { return *object("Main Camera").getComponent<MainMenu>(); }
  // Both values steer the menu: the start-up branches on the scene's name, and `next` becomes
  // PlayNextScene, the target of the new game and of continue.
  void open(const std::string& name = "StartScene", const std::string& next = "LoadingCharacterSelection") {
    openAs(name, menuScene(next));
  }
  int clicks() { return object("Main Camera").getComponent<game::AudioScript>()->buttonClickSource.get()->playCount(); }
};

TEST_F(MainMenuTest, ConsentShowsUntilAcceptedAndStaysAccepted) {
  open();
  EXPECT_TRUE(on("privacydiag"));
  EXPECT_TRUE(logged("Privacy policy 0"));
  EXPECT_FALSE(object("ad200Coins").getComponent<engine::Image>()->enabled());
  EXPECT_FALSE(object("ad200Coins").getComponent<engine::Button>()->enabled());
  menu().Accept();
  EXPECT_FALSE(on("privacydiag"));
  EXPECT_EQ(prefs().getInt("Firsttimeshow"), 1);

  open();
  EXPECT_FALSE(on("privacydiag"));
  EXPECT_TRUE(logged("Privacy Accept 1"));
}

TEST_F(MainMenuTest, MainMenuOpensBothExtraModes) {
  open("MainMenu");
  for (const char* mode : {"GamePlay1", "GamePlay2"})
    EXPECT_TRUE(object(mode).getComponent<engine::Button>()->interactable) << mode;
  for (const char* picture : {"WatchAdUnlock1", "WatchAdUnlock2"})
    EXPECT_FALSE(object(picture).getComponent<engine::Image>()->enabled()) << picture;
  EXPECT_FALSE(on("privacydiag")) << "the consent belongs to the start screen only";
  EXPECT_TRUE(logged("analytics: MainMenu Displayed=2"));
}

TEST_F(MainMenuTest, CoinLabelShowsTheTotalAfterTwoBlanks) {
  for (auto [total, text] : std::vector<std::pair<int32_t, std::string>>{{0, "  0"}, {-40, "  -40"}, {12345, "  12345"}}) {
    prefs().setInt("ToatlEarning", total);
    open();
    EXPECT_EQ(object("Coins").getComponent<engine::Label>()->text, text);
  }
}

// The start-up takes the level of the current mode from its saved progress;
// wherever both flags are set, islevellocked decides.
TEST_F(MainMenuTest, StartUpReadsTheLevelOfTheCurrentMode) {
  struct Case {
    bool locked, car;
    const char* key;
    int32_t saved;
    int32_t levelCounter, levelCounter1;
  } cases[] = {
      {false, false, "UnlockedLevels", 0, 1, 9},  {false, false, "UnlockedLevels", 5, 5, 9},
      {true, false, "UnlockedLevels1", 4, 4, 9},  {true, true, "UnlockedLevels1", 6, 6, 9},
      {false, true, "UnlockedLevels2", 3, 9, 3},  {false, true, "UnlockedLevels2", 0, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
    prefs().deleteAll();
    prefs().setInt(c.key, c.saved);
    StaticVariables::islevellocked = c.locked;
    StaticVariables::isgameplay2 = c.car;
    // No case saves a 9, so a counter that still reads 9 was not written. The car mode with 3
    // saved gives levelCounter1 = 3 and leaves LevelCounter at 9; the other modes do the reverse.
    StaticVariables::LevelCounter = StaticVariables::levelCounter1 = 9;
    open();
    EXPECT_EQ(StaticVariables::LevelCounter, c.levelCounter);
    EXPECT_EQ(StaticVariables::levelCounter1, c.levelCounter1);
    EXPECT_EQ(prefs().getInt(c.key), c.saved == 0 ? 1 : c.saved) << "created as 1 when it reads 0";
  }
}

TEST_F(MainMenuTest, NewGameKeepsOnlyTheFirstLevelAndGoesOn) {
  open();
  // Written after opening, so the start-up has not acted on these values. PlayYesButton must clear
  // the whole store and then write UnlockedLevels, or the count of one entry below fails.
  for (auto [key, value] : {std::pair{"ToatlEarning", 5000}, {"UnlockedLevels", 9}, {"Vehicle4", 1}, {"Firsttimeshow", 1}})
    prefs().setInt(key, value);
  prefs().setString("PakRooster", "PakRooster");
  StaticVariables::isgameplay2 = true;
  StaticVariables::levelCounter1 = 4;
  StaticVariables::soldierscount = 3;
  StaticVariables::LevelCounter = 9;

  menu().PlayButton();
  EXPECT_TRUE(on("NewGameDialogue"));
  menu().PlayYesButton("");
  // Firsttimeshow went with the rest, so the next start screen asks for consent again.
  ASSERT_EQ(prefs().entries().size(), 1u);
  EXPECT_EQ(prefs().getInt("UnlockedLevels"), 1);
  EXPECT_EQ(StaticVariables::LevelCounter, 1);
  EXPECT_EQ(StaticVariables::soldierscount, 0);
  EXPECT_TRUE(StaticVariables::isgameplay2) << "the mode flags stay";
  EXPECT_EQ(StaticVariables::levelCounter1, 4);
  EXPECT_TRUE(on("LoadingImg"));
  EXPECT_TRUE(logged("afterreset1"));
  // This load runs in the background and is given five ticks; the direct loads of the extra modes
  // are seen after one.
  ticks(5);
  EXPECT_EQ(scene(), "LoadingCharacterSelection");
}

TEST_F(MainMenuTest, NewGameOrContinueTowardsNoSceneStaysAndKeepsTheStore) {
  for (const char* next : {"", "NoSuchScene"}) {
    SCOPED_TRACE(next);
    open("StartScene", next);
    prefs().setInt("ToatlEarning", 700);
    StaticVariables::islevellocked = true;
    // Both handlers must check the target before they change anything. Each adds one error line,
    // hence before + 2, and coins, flag and loading picture stay as they were.
    int before = errors();
    menu().PlayYesButton("");
    menu().LoadGame("");
    EXPECT_EQ(errors(), before + 2);
    EXPECT_EQ(prefs().getInt("ToatlEarning"), 700) << "nothing deleted";
    EXPECT_TRUE(StaticVariables::islevellocked);
    EXPECT_FALSE(on("LoadingImg"));
    ticks(5);
    EXPECT_EQ(scene(), "StartScene");
  }
}

TEST_F(MainMenuTest, ContinuePlaysTheMainModeAtTheSavedLevel) {
  struct Case {
    // `levelCounter` is the level played, `stored` what the key holds afterwards. A saved 25 is
    // played as 18, the upper limit, yet stays 25 in the store; 0 becomes 1 in both.
    int32_t saved, levelCounter, stored;
  } cases[] = {{0, 1, 1}, {7, 7, 7}, {18, 18, 18}, {25, 18, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    open("MainMenu", "LoadingGameplay");
    prefs().setInt("UnlockedLevels", c.saved);
    // Both flags start set so that clearing them shows, and the 5 shows that continue leaves the
    // car mode's counter alone.
    StaticVariables::islevellocked = StaticVariables::isgameplay2 = true;
    StaticVariables::levelCounter1 = 5;
    menu().LoadGame("");
    EXPECT_FALSE(StaticVariables::islevellocked);
    EXPECT_FALSE(StaticVariables::isgameplay2);
    EXPECT_EQ(StaticVariables::LevelCounter, c.levelCounter);
    EXPECT_EQ(StaticVariables::levelCounter1, 5);
    EXPECT_EQ(prefs().getInt("UnlockedLevels"), c.stored) << "the stored key stays as written";
    ticks(5);
    EXPECT_EQ(scene(), "LoadingGameplay");
  }
}

TEST_F(MainMenuTest, ASecondBackgroundLoadWhileOneIsOnItsWayIsIgnored) {
  open("MainMenu", "LoadingGameplay");
  prefs().setInt("UnlockedLevels", 3);
  // From here a load is on its way. PlayYesButton must notice it before deleting the store,
  // otherwise the 40 coins would be gone with the game still heading for "LoadingGameplay".
  // shopcharacter is turned down as well.
  menu().LoadGame("");
  prefs().setInt("ToatlEarning", 40);
  menu().PlayYesButton("");
  menu().shopcharacter("LevelSelection");
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 40) << "the new game did not run";
  EXPECT_TRUE(logged("\"LoadingGameplay\" is already loading"));
  ticks(8);
  EXPECT_EQ(scene(), "LoadingGameplay");
}

TEST_F(MainMenuTest, ExtraModesSetTheirFlagsAndCounters) {
  open("MainMenu");
  prefs().setInt("UnlockedLevels2", 4);
  menu().GamePlay2();
  EXPECT_TRUE(StaticVariables::isgameplay2);
  EXPECT_FALSE(StaticVariables::islevellocked);
  EXPECT_EQ(StaticVariables::levelCounter1, 4);
  ticks(1);
  EXPECT_EQ(scene(), "Gameplay2");

  // The flags are static and survive the new scene, so isgameplay2 is still set from the first
  // half. With both set, islevellocked selects the UnlockedLevels1 key, as at start-up.
  open("MainMenu");
  menu().GamePlay1();
  EXPECT_TRUE(StaticVariables::islevellocked);
  EXPECT_TRUE(StaticVariables::isgameplay2) << "left set; islevellocked decides";
  EXPECT_EQ(StaticVariables::LevelCounter, 1);
  EXPECT_EQ(prefs().getInt("UnlockedLevels1"), 1);
  EXPECT_TRUE(logged("start1"));
  ticks(1);
  EXPECT_EQ(scene(), "Gameplay 1");
}

TEST_F(MainMenuTest, SceneButtonsLoadOrStay) {
  struct Case {
    // These two handlers take no argument and load directly, so one tick is enough; shopcharacter
    // below takes its scene by name and gets five.
    void (MainMenu::*handler)();
    const char* scene;
  } cases[] = {{&MainMenu::CharacterSelectionScreen, "CharacterSelection"}, {&MainMenu::Mainmenu1, "MainMenu1"}};
  for (const Case& c : cases) {
    open();
    (menu().*c.handler)();
    EXPECT_TRUE(on("LoadingImg"));
    ticks(1);
    EXPECT_EQ(scene(), c.scene);
  }
  open();
  menu().shopcharacter("NoSuchScene");
  ticks(5);
  EXPECT_EQ(scene(), "StartScene");
  EXPECT_TRUE(logged("'shopcharacter' names the scene \"NoSuchScene\""));
  menu().shopcharacter("LevelSelection");
  EXPECT_FALSE(on("LoadingImg")) << "a button's own scene shows no loading picture";
  ticks(5);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(MainMenuTest, SoundSwitchSilencesUntilTheNextScene) {
  open();
  auto& audio = eng().audio();
  // The methods are named after the button pressed, not the result: MusicOn() mutes the listener
  // and swaps the "MusicOn" object for "MusicOff", and MusicOff() undoes both.
  menu().MusicOn();
  EXPECT_FALSE(audio.listenerEnabled());
  EXPECT_FALSE(on("MusicOn"));
  EXPECT_TRUE(on("MusicOff"));
  menu().MusicOff();
  EXPECT_TRUE(audio.listenerEnabled());
  EXPECT_TRUE(on("MusicOn"));
  EXPECT_FALSE(on("MusicOff"));
  menu().MusicOn();
  open();
  EXPECT_TRUE(audio.listenerEnabled()) << "the switch is not stored";
}

TEST_F(MainMenuTest, OutsideLinksOpenTheirFixedAddresses) {
  auto opener = std::make_unique<engine::RecordingLinkOpener>();
  // The services take ownership on the next line, so the raw pointer is kept to read the record;
  // it is valid while the services hold this opener.
  auto* links = opener.get();
  eng().services().links = std::move(opener);
  open();
  struct Case {
    void (MainMenu::*handler)();
    const char* url;
    // Counts the plays of the button sound that one handler causes. AdsMoreGameLink opens its page
    // without one.
    int clicks;
  } cases[] = {{&MainMenu::Privacy_Policy_Pressed, MainMenu::kPrivacyPolicyUrl, 1},
               {&MainMenu::facebook, MainMenu::kPrivacyPolicyUrl2, 1},
               {&MainMenu::SponsorApps, MainMenu::kMakerUrl, 1},
               {&MainMenu::RateUsButton, MainMenu::kThisGameUrl, 1},
               {&MainMenu::AdsMoreGameLink, MainMenu::kOtherGameUrl, 0}};
  for (const Case& c : cases) {
    int before = clicks();
    links->opened.clear();
    (menu().*c.handler)();
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened[0], c.url);
    EXPECT_EQ(std::string(c.url).rfind("https://", 0), 0u);
    EXPECT_EQ(clicks() - before, c.clicks) << c.url;
  }
}

TEST_F(MainMenuTest, DirectCoinWritesSaturate) {
  open();
  struct Case {
    void (MainMenu::*handler)();
    // AddCoins adds 200, DoubleReward doubles. Results past the int32 range stop at its ends:
    // INT32_MAX - 50 + 200 gives INT32_MAX, and -2000000000 doubled gives INT32_MIN. WatchAd
    // leaves the total alone.
    int32_t before, after;
  } cases[] = {{&MainMenu::AddCoins, 100, 300},          {&MainMenu::AddCoins, INT32_MAX - 50, INT32_MAX},
               {&MainMenu::DoubleReward, 700, 1400},     {&MainMenu::DoubleReward, 2000000000, INT32_MAX},
               {&MainMenu::DoubleReward, -2000000000, INT32_MIN}, {&MainMenu::WatchAd, 55, 55}};
  for (const Case& c : cases) {
    prefs().setInt("ToatlEarning", c.before);
    (menu().*c.handler)();
    EXPECT_EQ(prefs().getInt("ToatlEarning"), c.after) << c.before;
  }
}

// "Controls" starts on and "Skip" off, the opposite of the state during the cut scene, and openAs
// runs one tick, so each test begins with the cut scene already running.
class CutSceneTest : public menus_test::MenuTest {
 protected:
  void SetUp() override {
    openAs("StartScene", R"({"objects": [
      {"name": "Controls"}, {"name": "Skip", "active": false},
      {"name": "CutScene", "components": [{"kind": "StartSceneCutSceneHide", "SkipButtonCutScene": "Skip", "Controls": "Controls"}]}]})");
  }
  game::StartSceneCutSceneHide& cut() { return *object("CutScene").getComponent<game::StartSceneCutSceneHide>(); }
};

TEST_F(CutSceneTest, HidesTheControlsFor23Seconds) {
  EXPECT_FALSE(on("Controls"));
  EXPECT_TRUE(on("Skip"));
  // The checks at 22.9 s and 23.1 s enclose the end, at which the component's own object goes off
  // along with the skip button.
  seconds(22.9);
  EXPECT_FALSE(on("Controls"));
  seconds(0.2);
  EXPECT_TRUE(on("Controls"));
  EXPECT_FALSE(on("Skip"));
  EXPECT_FALSE(on("CutScene"));
}

TEST_F(CutSceneTest, SkipEndsItAndEachSwitchOnStartsAFull23Seconds) {
  // Times below count from the scene's start. Skipping at 5 s ends the cut scene but does not
  // cancel the end due at 23 s, which is why that end cuts short the run begun at 15 s.
  seconds(5);
  cut().HideCutScene();
  EXPECT_TRUE(on("Controls"));
  EXPECT_FALSE(on("CutScene"));
  seconds(10);
  object("CutScene").setActive(true);  // on again at 15 s: the first end (23 s) finds it on
  ticks(1);
  EXPECT_FALSE(on("Controls"));
  seconds(8.5);
  EXPECT_TRUE(on("Controls")) << "the end scheduled first still runs";
  object("CutScene").setActive(true);  // at 23.5 s; the end scheduled at 15 s falls at 38 s
  ticks(1);
  // Now at about 37.7 s. The latest run, begun at 23.5 s, would end at 46.5 s by its own count, so
  // the controls that return by 38.1 s come from the end scheduled at 15 s.
  seconds(14.2);
  EXPECT_FALSE(on("Controls"));
  seconds(0.4);
  EXPECT_TRUE(on("Controls"));
}

}  // namespace
