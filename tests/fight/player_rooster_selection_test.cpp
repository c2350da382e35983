/*
 * Presses the handlers of the rooster-choice component by name in a hand-written scene, then reads
 * what changed in the stored values, the shared static variables, the log and the active objects.
 * The coin balance lives in the store under "ToatlEarning", while the chosen rooster and the hint
 * step live in StaticVariables, which outlast a scene. A test first opens a visit, then sets coins
 * and owned keys, then presses, because opening wipes the store. Charges reach the balance over
 * time, so tests let 0.6 s or more pass before they read a total that a payment should have
 * changed.
 */
#include "fight/player_rooster_selection.h"

#include "core/static_variables.h"
#include <set>

#include "engine/scene/registry.h"
#include "engine/view/mesh_renderer.h"
#include "engine/view/skinned_mesh_renderer.h"
#include "fight/kinds.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"

namespace {

using game::PlayerRoosterSelection;
using game::StaticVariables;

// The rooster model with its accessories, its animator and its skin; the
// dialogs and hint buttons as bare objects.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": [
    {"kind": "AudioScript", "RoosterCrow1": "crow"},
    {"kind": "PlayerRoosterSelection", "totalEarningTxt": "Coins", "TexturePrice": "Buy/Price", "selectedRooster": 7,
     "loading": "Loading", "shopbutton": "ShopButton", "playbutton": "PlayButton", "Player": "Player",
     "buydialogue": "Buy", "insufffdialogue": "Insuff", "insufficientshopdialogue": "ShopInsuff",
     "shopdialogue": "ShopDialog",
     "cap": "Player/Head/cap", "helmet": "Player/Head/helmet", "helmetwithhairs": "Player/Head/helmetwithhairs",
     "shirt": "Player/Body/shirt", "redhaar": "Player/Body/redhaar", "jewellery": "Player/Body/jewellery",
     "rightchanchan": "Player/LegR/rightchanchan", "leftchanchan": "Player/LegL/leftchanchan",
     "rightmughalshoe": "Player/LegR/rightmughalshoe", "leftmughalshoe": "Player/LegL/leftmughalshoe",
     "rightcasualshow": "Player/LegR/rightcasualshow", "leftcasualshoe": "Player/LegL/leftcasualshoe",
     "animator": "Player", "_counter": "Coins", "watchadd": "WatchAd", "TexturePricee": [700, 800, 900],
     "FlagsAnims": ["Flag1", "Flag2"]}]},
  {"template": "templates/rooster_model.json", "name": "Player", "components": [{"kind": "Animator", "controller": "rooster"}]},
  {"name": "Coins", "components": [{"kind": "Label"}, {"kind": "Counter", "score": "Coins"}]},
  {"name": "Buy", "active": false, "children": [{"name": "Price", "components": [{"kind": "Label", "text": "?"}]}]},
  {"name": "Insuff", "active": false}, {"name": "ShopInsuff", "active": false}, {"name": "ShopDialog", "active": false},
  {"name": "Loading", "active": false},
  {"name": "ShopButton", "components": [{"kind": "Animator", "controller": "hint"}]},
  {"name": "PlayButton", "components": [{"kind": "Animator", "controller": "hint"}]},
  {"name": "WatchAd", "components": [{"kind": "Button"}, {"kind": "Animator", "controller": "hint"}]},
  {"name": "Flag1", "components": [{"kind": "Animator", "controller": "hint"}]},
  {"name": "Flag2", "components": [{"kind": "Animator", "controller": "hint"}]}]})";

class SelectionTest : public testing_support::EngineTest {
 protected:
  // The scene text names components by kind, so both sets of kinds must be registered before SetUp
  // opens it. The test framework builds a new fixture for each test, so this runs again each time
  // on the same global registry.
  SelectionTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerFightKinds(engine::Registry::global());
  }
  void SetUp() override { open(kScene); }
  // A fresh visit on a fresh store.
  void open(const std::string& json) {
    // Store and log are emptied before the scene opens, so lines written while the components
    // start still count for the new visit. Keys a test stores before calling open are lost.
    prefs().deleteAll();
    eng().log().clear();
    // The two extra scenes are the targets of the play and home handlers; each holds one bare
    // object, because the tests look only at the name of the active scene.
    openScene(json, {{"Gameplayfighting", "", R"({"objects": [{"name": "Fight"}]})"},
                     {"StartScene", "", R"({"objects": [{"name": "Start"}]})"}});
    ticks(1);
    // The pointer belongs to the scene just opened, so each call of open has to fetch it again.
    sel = object("Main Camera").getComponent<PlayerRoosterSelection>();
  }
  // Presses a handler as a button bound in the scene would.
  void press(const std::string& handler) {
    // Looking the handler up by name also proves that the name is registered. A failed assertion
    // here leaves only this helper, and the calling test carries on.
    const engine::MethodInfo* m = sel->kind()->findMethod(handler);
    ASSERT_NE(m, nullptr) << handler;
    m->call(*sel, {});
  }
  // Writes the balance straight to the store, bypassing the counter and its label.
  void coins(int32_t n) { prefs().setInt("ToatlEarning", n); }
  int32_t total() { return prefs().getInt("ToatlEarning"); }
  // Looks at the parents as well: a piece below the rooster counts as showing only while the
  // objects above it are active too.
  bool on(const std::string& name) { return object(name).activeInHierarchy(); }
  std::string skin() { return object("Player").getComponent<engine::SkinnedMeshRenderer>()->material(); }
  engine::Animator& rooster() { return *object("Player").getComponent<engine::Animator>(); }
  // Every accessory piece on the rooster that shows.
  std::set<std::string> shown() {
    std::set<std::string> out;
    // The names are those of the objects in the scene. A new accessory has to be added here, or
    // the comparisons of shown pieces will not notice it.
    for (const char* n : {"cap", "helmet", "helmetwithhairs", "shirt", "redhaar", "jewellery", "rightchanchan",
                          "leftchanchan", "rightmughalshoe", "leftmughalshoe", "rightcasualshow", "leftcasualshoe"})
      if (on(n)) out.insert(n);
    return out;
  }
  // Puts the dialogs away without pressing their buttons, so nothing is paid and the next press
  // can be seen to open its own.
  void closeDialogs() {
    for (const char* d : {"Buy", "Insuff", "ShopInsuff"}) object(d).setActive(false);
  }

  PlayerRoosterSelection* sel = nullptr;
};

// Handler, stored key and material are separate columns because they can differ: the handler
// "Indian" stores ownership under "India" but puts on the material "Indian". The last check makes
// sure that the handler's name did not become a key as well.
TEST_F(SelectionTest, EachCountryBuysItsRoosterWithItsKeyNumberAndMaterial) {
  struct Row {
    const char* handler;
    const char* key;
    int32_t number;
    const char* material;
  };
  const Row rows[] = {{"Pakistan", "Pakistan", 1, "Pakistan"},       {"Indian", "India", 2, "Indian"},
                      {"USA", "USA", 3, "USA"},                      {"UAE", "UAE", 4, "UAE"},
                      {"UK", "UK", 5, "UK"},                         {"Australia", "Australia", 6, "Australia"},
                      {"China", "China", 7, "China"},                {"Brazil", "Brazil", 8, "Brazil"},
                      {"Germany", "Germany", 9, "Germany"},          {"Iran", "Iran", 10, "Iran"},
                      {"SouthKorea", "SouthKorea", 11, "SouthKorea"}, {"Egypt", "Egypt", 12, "Egypt"},
                      {"France", "France", 13, "France"},            {"Italy", "Italy", 14, "Italy"},
                      {"Russian", "Russian", 15, "Russian"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.handler);
    coins(500);
    // Put back to 0 for each row, so the 1 expected below must come from this row's press and not
    // from the one before.
    StaticVariables::soldierscount = 0;
    press(r.handler);
    EXPECT_TRUE(on("Buy"));
    EXPECT_EQ(StaticVariables::selectedRooster, r.number);
    EXPECT_EQ(StaticVariables::soldierscount, 1);
    EXPECT_EQ(prefs().getInt(r.key), 1) << "owned as the dialog opens";
    EXPECT_EQ(sel->myMaterial, r.material);
    EXPECT_EQ(skin(), r.material);
    EXPECT_EQ(total(), 500) << "the dialog's OK pays, not the press";
    closeDialogs();
  }
  // The log was cleared once, when the scene opened, so this single count covers all the rows.
  EXPECT_EQ(eng().log().countContaining("no material named"), 0) << "every country's material is in the assets";
  EXPECT_FALSE(prefs().hasKey("Indian"));
}

TEST_F(SelectionTest, FiveHundredOpensTheBuyDialogAndOneLessTheRefusal) {
  for (int32_t money : {500, 499}) {
    SCOPED_TRACE(money);
    // Reopening wipes the ownership bought with 500; without it the pass with 499 would find
    // Brazil owned and never reach the refusal.
    open(kScene);
    coins(money);
    // A recognisable earlier choice: the refused press has to leave this 4 alone, while the paid
    // one replaces it with Brazil's 8.
    StaticVariables::selectedRooster = 4;
    const std::string before = skin();
    press("Brazil");
    const bool bought = money >= 500;
    EXPECT_EQ(on("Buy"), bought);
    EXPECT_EQ(on("Insuff"), !bought);
    EXPECT_EQ(StaticVariables::selectedRooster, bought ? 8 : 4);
    EXPECT_EQ(StaticVariables::soldierscount, bought ? 1 : 0);
    EXPECT_EQ(skin(), bought ? "Brazil" : before);
    EXPECT_EQ(prefs().getInt("Brazil"), bought ? 1 : 0);
    EXPECT_EQ(object("Main Camera").getComponent<game::AudioScript>()->RoosterCrowClcikSource.get()->playCount(), 1)
        << "the crow plays either way";
    EXPECT_TRUE(rooster().getBool("RandomAnims")) << "and the random animation starts either way";
  }
}

// Ownership is looked at before the balance. With Egypt's key at 1, even a total of -250 selects
// rooster 12, opens neither dialog and costs nothing.
TEST_F(SelectionTest, OwnedCountryIsChosenWithAnyTotalAndOpensNothing) {
  for (int32_t money : {0, -250}) {
    coins(money);
    prefs().setInt("Egypt", 1);
    press("Egypt");
    EXPECT_FALSE(on("Buy"));
    EXPECT_FALSE(on("Insuff"));
    EXPECT_EQ(StaticVariables::selectedRooster, 12);
    EXPECT_EQ(skin(), "Egypt");
    EXPECT_EQ(total(), money);
  }
}

// The key holds the text "1" where a number is expected. With 100 coins the press is refused, so
// the text did not count as ownership; with 500 the purchase goes through and the key then reads
// as the number 1.
TEST_F(SelectionTest, KeyOfTheWrongKindReadsAsNotOwned) {
  prefs().setString("Pakistan", "1");
  coins(100);
  press("Pakistan");
  EXPECT_TRUE(on("Insuff"));
  coins(500);
  press("Pakistan");
  EXPECT_TRUE(on("Buy"));
  EXPECT_EQ(prefs().getInt("Pakistan"), 1);
}

// The label shows one of the listed prices, but the charge does not follow it: 1200 - 500 leaves
// 700, whereas charging the label would leave 500, 400 or 300.
TEST_F(SelectionTest, BuyDialogChargesFiveHundredWhateverThePriceShows) {
  coins(1200);
  press("China");
  const std::string shown = object("Price").getComponent<engine::Label>()->text;
  EXPECT_TRUE(shown == "700" || shown == "800" || shown == "900") << shown;
  press("BuyCoinsOkButton");
  EXPECT_FALSE(on("Buy"));
  seconds(0.6);
  EXPECT_EQ(total(), 700);
}

// The balance is enough at the press and too small at the OK, so the buy dialog gives way to the
// refusal and the 300 coins stay.
TEST_F(SelectionTest, BuyDialogTestsTheBalanceAgainWhenPaying) {
  coins(500);
  press("China");
  coins(300);  // spent elsewhere while the dialog was open
  press("BuyCoinsOkButton");
  EXPECT_FALSE(on("Buy"));
  EXPECT_TRUE(on("Insuff"));
  seconds(0.6);
  EXPECT_EQ(total(), 300);
}

// Ownership is written when the dialog opens, so closing it through AddDialouge leaves Italy at 1
// and the 500 coins untouched.
TEST_F(SelectionTest, ClosingWithoutPayingKeepsTheRoosterOwned) {
  coins(500);
  press("Italy");
  press("AddDialouge");
  EXPECT_FALSE(on("Buy"));
  seconds(0.6);
  EXPECT_EQ(total(), 500);
  EXPECT_EQ(prefs().getInt("Italy"), 1);
}

TEST_F(SelectionTest, PriceLabelDrawsWithinAShortListAndStaysWithNone) {
  struct Case {
    const char* prices;
    std::set<std::string> labels;
  };
  for (const Case& c : {Case{"[650]", {"650"}}, Case{"[650, 750]", {"650", "750"}}, Case{"[]", {"?"}}}) {
    SCOPED_TRACE(c.prices);
    std::string scene = kScene;
    // The 15 is the length of the text being replaced, so the list in kScene and this search text
    // must change together. If the text were not found, replace would throw.
    scene.replace(scene.find("[700, 800, 900]"), 15, c.prices);
    open(scene);
    // Each of these lists has fewer than three prices, which is reported once as the scene opens
    // and not again at each press.
    EXPECT_EQ(eng().log().countContaining("'TexturePricee' has"), 1);
    // Four different countries, since an owned one opens no dialog and would draw no price.
    // Several draws give an index beyond the short list more chances to appear.
    for (const char* country : {"UK", "USA", "UAE", "Iran"}) {
      coins(500);
      press(country);
      EXPECT_EQ(c.labels.count(object("Price").getComponent<engine::Label>()->text), 1u);
      closeDialogs();
    }
  }
}

TEST_F(SelectionTest, MissingMaterialLeavesTheRoosterWithNone) {
  coins(500);
  // No handler leads to this country, so the entry is passed in directly. The lookup fails, and
  // both the skin and the separate body mesh end with an empty material instead of keeping the old
  // one.
  sel->chooseCountry({"Atlantis", "Atlantis", 16, "Atlantis"});
  EXPECT_EQ(sel->myMaterial, "");
  EXPECT_EQ(skin(), "");
  EXPECT_EQ(object("Body").getComponent<engine::MeshRenderer>()->material, "");
  EXPECT_EQ(eng().log().countContaining("no material named 'Atlantis'"), 1);
}

// Each accessory is tried one coin short and with its exact price. The helmet with 999 shows
// nothing and leaves 999; with 1000 it shows, stores its key and leaves 0.
TEST_F(SelectionTest, AccessoriesCostTheirPriceAndShowTheirPieces) {
  struct Row {
    const char* handler;
    const char* key;
    int32_t price;
    std::set<std::string> pieces;
  };
  const Row rows[] = {{"Cap", "Cap", 500, {"cap"}},
                      {"Helmet", "Helmet", 1000, {"helmet"}},
                      {"Helmetwithhairs", "Helmetwithhairs", 1500, {"helmetwithhairs"}},
                      {"CasualShoes", "CasualShoes", 2000, {"rightcasualshow", "leftcasualshoe"}},
                      {"RedHaar", "RedHaar", 2500, {"redhaar"}},
                      {"Jewellery", "Jewellery", 3000, {"jewellery"}},
                      {"footRings", "footRings", 3500, {"rightchanchan", "leftchanchan"}},
                      {"Shirt", "Shirt", 4000, {"shirt"}},
                      {"Mughalshoes", "Mughalshoes", 500, {"leftmughalshoe", "rightmughalshoe"}}};
  for (const Row& r : rows) {
    for (int32_t money : {r.price - 1, r.price}) {
      SCOPED_TRACE(std::string(r.handler) + " with " + std::to_string(money));
      open(kScene);
      coins(money);
      // The shop is opened first because the press has to close it in both outcomes; otherwise the
      // check below would pass on a dialog that was never open.
      object("ShopDialog").setActive(true);
      press(r.handler);
      const bool bought = money == r.price;
      EXPECT_EQ(shown(), bought ? r.pieces : std::set<std::string>{});
      EXPECT_EQ(on("ShopInsuff"), !bought);
      EXPECT_FALSE(on("ShopDialog"));
      EXPECT_EQ(prefs().getInt(r.key), bought ? 1 : 0);
      // Accessories do not move the hint step; countries and the shop do.
      EXPECT_EQ(StaticVariables::soldierscount, 0);
      seconds(0.6);
      EXPECT_EQ(total(), bought ? 0 : money);
    }
  }
}

TEST_F(SelectionTest, HeadgearExcludesItselfAndShoesGoTogether) {
  for (const char* key : {"Cap", "Helmet", "Helmetwithhairs", "CasualShoes", "Mughalshoes"}) prefs().setInt(key, 1);
  struct Step {
    const char* handler;
    std::set<std::string> shown;
  };
  // The steps build on one another in a single scene, so their order matters. Headgear replaces
  // headgear, as when the helmet removes the cap, while the two pairs of shoes neither replace
  // each other nor touch the headgear.
  const Step steps[] = {
      {"Cap", {"cap"}},
      {"Helmet", {"helmet"}},
      {"Helmetwithhairs", {"helmetwithhairs"}},
      {"Cap", {"cap"}},
      {"CasualShoes", {"cap", "rightcasualshow", "leftcasualshoe"}},
      {"Mughalshoes", {"cap", "rightcasualshow", "leftcasualshoe", "leftmughalshoe", "rightmughalshoe"}},
      {"Helmet", {"helmet", "rightcasualshow", "leftcasualshoe", "leftmughalshoe", "rightmughalshoe"}},
  };
  coins(0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.handler);
    press(s.handler);
    EXPECT_EQ(shown(), s.shown);
    EXPECT_FALSE(on("ShopInsuff")) << "owned pieces show again for nothing";
  }
  seconds(0.6);
  EXPECT_EQ(total(), 0);
}

TEST_F(SelectionTest, BuyingHelmetSwitchesTheCapOff) {
  prefs().setInt("Cap", 1);
  // The cap is already owned, so it goes on for nothing before the coins are set. The 1000 coins
  // then pay for the helmet alone and end at 0.
  press("Cap");
  coins(1000);
  press("Helmet");
  EXPECT_EQ(shown(), std::set<std::string>{"helmet"});
  seconds(0.6);
  EXPECT_EQ(total(), 0);
}

// The purchases start at 0, 0.2 and 0.3 s, so the later ones arrive while an earlier charge may
// still be counting. All three must come off: 2000 - 500 - 500 - 1000 = 0. The label is compared
// with its leading space.
TEST_F(SelectionTest, PurchasesWithinOneCountLoseNoCoins) {
  coins(2000);
  press("Cap");
  seconds(0.2);
  press("Mughalshoes");
  seconds(0.1);
  press("Helmet");
  seconds(1.0);
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(object("Coins").getComponent<engine::Label>()->text, " 0");
}

TEST_F(SelectionTest, ShopTogglesAndHintStepsFollowThePresses) {
  // The hint animators follow soldierscount at a frame step, so a tick has to pass after each
  // press before they are read. Step 0 runs the flags, 1 the shop button and 2 the play button.
  ticks(1);
  auto animatorOn = [&](const char* name) { return object(name).getComponent<engine::Animator>()->enabled(); };
  EXPECT_TRUE(animatorOn("Flag1") && animatorOn("Flag2"));
  EXPECT_FALSE(animatorOn("ShopButton") || animatorOn("PlayButton"));
  coins(500);
  press("Pakistan");
  ticks(1);
  EXPECT_FALSE(animatorOn("Flag1"));
  EXPECT_TRUE(animatorOn("ShopButton"));
  press("Shop");
  EXPECT_TRUE(on("ShopDialog"));
  press("Shop");
  EXPECT_FALSE(on("ShopDialog"));
  // The shop was pressed twice after the country had set the step to 1, and the result is 2, not
  // 3: opening and closing the shop do not each add a step.
  EXPECT_EQ(StaticVariables::soldierscount, 2);
  ticks(1);
  EXPECT_TRUE(animatorOn("PlayButton"));
  EXPECT_FALSE(animatorOn("ShopButton"));
  press("Pakistan");
  EXPECT_EQ(StaticVariables::soldierscount, 1) << "a country after the shop goes back a step";

  open(kScene);
  EXPECT_EQ(StaticVariables::soldierscount, 0) << "each entry starts the hint again";
  EXPECT_FALSE(object("WatchAd").getComponent<engine::Button>()->interactable) << "no ad wrapper here";
}

TEST_F(SelectionTest, RandomAnimationEndsOnceTheRoosterIsInIt) {
  coins(0);
  prefs().setInt("France", 1);
  press("France");
  // Read before time passes, because this number decides which state the animator should enter.
  const int32_t r = rooster().getInteger("RandomAnimsInt");
  EXPECT_GE(r, 1);
  EXPECT_LE(r, 5);
  EXPECT_TRUE(eng().log().contains(std::to_string(r)));
  ticks(3);
  const char* states[] = {"jump", "walk", "run", "crowing", "eat"};
  // The numbers start at 1 and the array at 0, so 1 is "jump" and 5 is "eat". Once that state has
  // been entered, the flag is cleared again.
  EXPECT_EQ(rooster().currentStateName(), states[r - 1]);
  EXPECT_FALSE(rooster().getBool("RandomAnims"));
}

TEST_F(SelectionTest, PlayStoresTheFieldAndLoadsTheFightASecondLater) {
  // Differs from the 7 in the scene's component, so the stored value shows which of the two was
  // written.
  StaticVariables::selectedRooster = 3;
  press("SelectPlayer");
  EXPECT_TRUE(on("Loading"));
  EXPECT_EQ(prefs().getInt("PlayerRooster"), 7) << "the component's field, not the chosen rooster";
  // The two waits bracket the delay: at 0.95 s the first scene is still active, at 1.05 s the
  // fight has replaced it.
  seconds(0.95);
  EXPECT_EQ(eng().scenes().activeName(), "Test");
  seconds(0.1);
  EXPECT_EQ(eng().scenes().activeName(), "Gameplayfighting");
  EXPECT_EQ(StaticVariables::selectedRooster, 3);
}

TEST_F(SelectionTest, HomeWithinThatSecondLoadsOnlyTheStartScene) {
  press("SelectPlayer");
  seconds(0.5);
  press("HomeButton");
  // Runs to 2.5 s after the play press, well past the moment when the fight would have loaded, so
  // a load still pending would show. The number stored at the play press stays.
  seconds(2.0);
  EXPECT_EQ(eng().scenes().activeName(), "StartScene");
  EXPECT_EQ(prefs().getInt("PlayerRooster"), 7);
}

}  // namespace
