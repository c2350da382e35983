// The shipped menu scenes, opened through the build list as the game does.

#include <functional>

#include "core/filling_baar.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "menu_fixture.h"
#include "core/static_variables.h"
#include "menus/main_menu.h"
#include "menus/vehicle_selection1.h"

namespace {

// These tests load the real build list in place of the fixture's small one, so a change to a
// shipped scene file can fail them with no change to the code.
class MenuScenesTest : public menus_test::MenuTest {
 protected:
  void SetUp() override {
    auto s = eng().scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json");
    ASSERT_TRUE(s.ok()) << s.error();
  }
  void openShipped(const std::string& name) {
    auto s = eng().scenes().open(name);
    ASSERT_TRUE(s.ok()) << s.error();
    ticks(2);
  }
};

constexpr const char* kMenuScenes[] = {"StartScene", "MainMenu", "MainMenu1", "CharacterSelection", "LevelSelection"};

TEST_F(MenuScenesTest, EachOpensWithoutAnErrorLine) {
  for (const char* name : kMenuScenes) {
    SCOPED_TRACE(name);
    // Clearing per scene ties an error line to the scene named in the trace.
    eng().log().clear();
    openShipped(name);
    for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

// So that `tap NAME` reaches the button that does NAME.
TEST_F(MenuScenesTest, ButtonsAreNamedAfterTheHandlerTheyCall) {
  for (const char* name : kMenuScenes) {
    SCOPED_TRACE(name);
    openShipped(name);
    int buttons = 0;
    for (engine::GameObject* o : world().objects()) {
      auto* b = o->getComponent<engine::Button>();
      if (!b || b->onClick.empty()) continue;  // the code's own names ("ad200Coins")
      ASSERT_EQ(b->onClick.size(), 1u) << o->name();
      const engine::MethodBinding& bind = b->onClick[0];
      ASSERT_NE(bind.method, nullptr) << o->name();
      ASSERT_NE(bind.target.get(), nullptr) << o->name();
      // LevelNumber is shared by several buttons, which its bound number tells apart: argument 3
      // must sit on "Level 3". std::get throws if the binding holds another type.
      if (bind.method->name == "LevelNumber")
        EXPECT_EQ(o->name(), "Level " + std::to_string(std::get<int32_t>(bind.arg)));
      else
        EXPECT_EQ(o->name(), bind.method->name);
      ++buttons;
    }
    // Without a bound button the loop would check nothing and pass.
    EXPECT_GT(buttons, 0);
  }
}

// A loading scene stands at the build index whose entry in the loading bar's
// table names the scene it is titled for.
TEST_F(MenuScenesTest, LoadingScenesLeadWhereTheirBarSays) {
  for (auto [loading, target] : {std::pair{"LoadingCharacterSelection", "CharacterSelection"},
                                 {"LoadingLevelSelection", "LevelSelection"}, {"LoadingGameplay", "Gameplay"}}) {
    // The bar's table is keyed by build index, so moving or inserting a scene in build.json shifts
    // what a loading scene leads to. The target must itself be in the build too.
    int index = eng().scenes().buildIndexOf(loading);
    ASSERT_GE(index, 0) << loading;
    const char* leads = game::FillingBaar::targetFor(index);
    ASSERT_NE(leads, nullptr) << loading;
    EXPECT_STREQ(leads, target);
    EXPECT_GE(eng().scenes().buildIndexOf(target), 0) << target;
  }
}

TEST_F(MenuScenesTest, MenuTargetsAreScenesOfTheBuild) {
  for (const char* name : {"StartScene", "MainMenu"}) {
    openShipped(name);
    auto* menu = game::MainMenu::instance.get();
    ASSERT_NE(menu, nullptr);
    // buildIndexOf is negative for a name outside the build, and with such a target the new game
    // and continue refuse to start.
    EXPECT_GE(eng().scenes().buildIndexOf(menu->PlayNextScene), 0) << name;
  }
}

TEST_F(MenuScenesTest, TheVehicleChoiceHasSixEntriesWithRisingPrices) {
  openShipped("CharacterSelection");
  auto* choice = game::VehicleSelection1::inst.get();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->List.size(), 6u);
  EXPECT_EQ(choice->Car_Specs.size(), 6u);
  EXPECT_GT(choice->Vehicle4Price.value, 0);
  EXPECT_LT(choice->Vehicle4Price.value, choice->Vehicle5Price.value);
  EXPECT_LT(choice->Vehicle5Price.value, choice->Vehicle6Price.value);
  // The name plate of each entry for sale shows the price the buy step takes.
  const game::Price* prices[] = {&choice->Vehicle4Price, &choice->Vehicle5Price, &choice->Vehicle6Price};
  // Entries 0 to 2 have no price checked here. Entry 3 is Vehicle4, so prices[entry - 3] pairs
  // entry 5 with Vehicle6Price.
  for (int entry = 3; entry < 6; ++entry) {
    engine::GameObject* model = choice->Car_Specs[entry].get();
    ASSERT_NE(model, nullptr);
    engine::Label* price = nullptr;
    // The lambda calls itself to walk the whole tree of children, so it needs a named
    // std::function captured by reference. "Price" may sit at any depth.
    std::function<void(engine::GameObject&)> find = [&](engine::GameObject& o) {
      if (o.name() == "Price") price = o.getComponent<engine::Label>();
      for (size_t i = 0; i < o.childCount(); ++i) find(*o.child(i));
    };
    find(*model);
    ASSERT_NE(price, nullptr) << model->name();
    // A value of 500 must read "500 coins", so a price changed on the component has to be changed
    // on the plate too.
    EXPECT_EQ(price->text, std::to_string(prices[entry - 3]->value) + " coins") << model->name();
  }
}

// The car mode's level buttons open one by one with the saved progress.
TEST_F(MenuScenesTest, CarLevelButtonsFollowTheProgress) {
  for (auto [stored, open] : {std::pair{0, 1}, {4, 4}}) {
    SCOPED_TRACE(stored);
    prefs().deleteAll();
    // A stored 0 would open no button, so the 0 case leaves the key missing; the start-up then
    // creates it as 1 and "level1" opens.
    if (stored) prefs().setInt("levelsUnlocked", stored);
    game::StaticVariables::isgameplay2 = false;
    openShipped("Gameplay2");
    for (int k = 1; k <= 10; ++k)
      EXPECT_EQ(object("level" + std::to_string(k)).getComponent<engine::Button>()->interactable, k <= open) << k;
    EXPECT_TRUE(game::StaticVariables::isgameplay2);
  }
}

}  // namespace
