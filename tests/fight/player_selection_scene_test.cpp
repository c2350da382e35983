// The shipped rooster-choice scene: every handler reachable by a button of
// its own name, every field the component reaches set, and a quiet run.

#include <filesystem>
#include <set>

#include "core/change_material.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/view/mesh_renderer.h"
#include "engine/view/skinned_mesh_renderer.h"
#include "fight/kinds.h"
#include "fight/player_rooster_selection.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"

namespace {

using game::PlayerRoosterSelection;

// Opens the project's own scene files from the source directory instead of scene text, so these
// tests also depend on the data shipped with the code.
class PlayerSelectionSceneTest : public testing_support::EngineTest {
 protected:
  PlayerSelectionSceneTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerFightKinds(engine::Registry::global());
  }
  void SetUp() override {
    // The build list has to be loaded first, because scenes are then opened by name. A fatal
    // failure in SetUp keeps the test body from running, so the tests need not check sel again.
    auto s = eng().scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json");
    ASSERT_TRUE(s.ok()) << s.error();
    auto o = eng().scenes().open("PlayerSelection");
    ASSERT_TRUE(o.ok()) << o.error();
    sel = world().findAll<PlayerRoosterSelection>().at(0);
  }
  PlayerRoosterSelection* sel = nullptr;
};

// Checks both directions: each binding must sit on an object named after its method and reach the
// expected component, and the methods found must equal the wanted set. A missing button fails just
// as an extra one does.
TEST_F(PlayerSelectionSceneTest, EveryHandlerHasAButtonOfItsName) {
  std::set<std::string> wanted{"BuyCoinsOkButton", "WatchAd",    "InsuffOkButton", "Shop",
                               "InsuffShopOk",     "SelectPlayer", "HomeButton",     "changeTexture"};
  // The backdrop's changeTexture belongs to a different component, so its button is the one
  // exception to the rule that bindings target sel.
  engine::Component* backdrop = world().findAll<game::ChangeMaterial>().at(0);
  // Countries come from the game's own table, so a country added there needs a button here at
  // once. The accessories are listed by hand and have to be kept in step.
  for (const auto& c : game::RoosterMaterials) wanted.insert(std::string(c.handler));
  for (const char* a : {"Cap", "Helmet", "Helmetwithhairs", "CasualShoes", "RedHaar", "Jewellery", "footRings", "Shirt",
                        "Mughalshoes"})
    wanted.insert(a);
  std::set<std::string> bound;
  for (auto* o : world().objects())
    if (auto* b = o->getComponent<engine::Button>())
      for (const auto& binding : b->onClick) {
        // Must come before the lines that read the method's name through this pointer.
        ASSERT_NE(binding.method, nullptr) << o->name();
        EXPECT_EQ(o->name(), binding.method->name);
        EXPECT_EQ(binding.target.get(), binding.method->name == "changeTexture" ? backdrop : sel) << o->name();
        bound.insert(binding.method->name);
      }
  // AddDialouge is left out of the wanted set on purpose, so a button bound to it would make the
  // sets differ.
  EXPECT_EQ(bound, wanted) << "the buy dialog offers only its OK: nothing closes it unpaid";
}

TEST_F(PlayerSelectionSceneTest, FieldsAreSetAndThePriceShownIsTheCharge) {
  // The loop takes the addresses of references that share one type; the fields of other types are
  // checked singly below.
  for (auto* ref : {&sel->loading, &sel->shopbutton, &sel->playbutton, &sel->Player, &sel->buydialogue,
                    &sel->insufffdialogue, &sel->insufficientshopdialogue, &sel->shopdialogue, &sel->cap,
                    &sel->rightchanchan, &sel->leftchanchan, &sel->helmet, &sel->helmetwithhairs, &sel->shirt,
                    &sel->rightmughalshoe, &sel->rightcasualshow, &sel->leftmughalshoe, &sel->leftcasualshoe,
                    &sel->redhaar, &sel->jewellery})
    EXPECT_NE(ref->get(), nullptr);
  EXPECT_NE(sel->totalEarningTxt.get(), nullptr);
  EXPECT_NE(sel->TexturePrice.get(), nullptr);
  EXPECT_NE(sel->animator.get(), nullptr);
  EXPECT_NE(sel->_counter.get(), nullptr);
  EXPECT_NE(sel->watchadd.get(), nullptr);
  // Choosing a country changes the material on this renderer, so the object must carry it, not
  // merely exist.
  EXPECT_NE(sel->Player.get()->getComponent<engine::SkinnedMeshRenderer>(), nullptr);
  // One of these entries is drawn at random for the label while the charge is fixed at 500, so
  // label and charge agree only if all the entries are 500.
  EXPECT_EQ(sel->TexturePricee, (std::vector<int32_t>{500, 500, 500}));
  EXPECT_EQ(sel->FlagsAnims.size(), 15u);
  // The hint step switches these animators on and off, so each flag needs one.
  for (auto& f : sel->FlagsAnims) EXPECT_NE(f.get()->getComponent<engine::Animator>(), nullptr);
  // The buy dialog blocks what lies below it.
  auto* backdrop = sel->buydialogue.get()->getComponent<engine::Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->raycastTarget);
}

TEST_F(PlayerSelectionSceneTest, RunsWithoutErrorLinesAndLeadsToTheFight) {
  // Covers both purchases, 500 for the rooster and 1500 for the headgear, and leaves 3000, so
  // neither refusal is met on the way.
  prefs().setInt("ToatlEarning", 5000);
  seconds(1.0);
  // The order is that of a real visit: choose, pay, open the shop, buy there, play. After the last
  // press 0.3 s and then 1 s pass, more than the second the fight takes to load.
  for (const char* h : {"Russian", "BuyCoinsOkButton", "Shop", "Helmetwithhairs", "SelectPlayer"}) {
    sel->kind()->findMethod(h)->call(*sel, {});
    seconds(0.3);
  }
  seconds(1.0);
  EXPECT_EQ(eng().scenes().activeName(), "Gameplayfighting");
  // Looks through the log after the change of scene, so error lines from the fight's own start
  // fail the test too.
  for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The board behind the rooster: a plane whose every picture is in the assets.
TEST_F(PlayerSelectionSceneTest, TheBackdropPicturesAreThere) {
  seconds(0.1);  // the renderer is found at the start
  auto* backdrop = world().findAll<game::ChangeMaterial>().at(0);
  ASSERT_NE(backdrop->planrender.get(), nullptr);
  EXPECT_EQ(backdrop->planrender.get()->shape.value, engine::Primitive::Plane);
  ASSERT_GE(backdrop->texture.size(), 2u);
  std::vector<std::string> pictures = backdrop->texture;
  // The picture shown at the start need not be in the list, so it is checked along with the
  // others.
  pictures.push_back(backdrop->planrender.get()->shownPicture());
  for (const std::string& name : pictures)
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(ROOSTER_SOURCE_DIR) + "/assets/pictures/" + name + ".png"))
        << name;
}

// The opening push-in carries the camera 1 unit toward the rooster over 5 s
// and then leaves it there.
TEST_F(PlayerSelectionSceneTest, CameraPushesInOnceAndStops) {
  engine::GameObject* camera = world().findWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  // A copy of the position, because the camera moves on while the test runs.
  const engine::Vec3 from = camera->transform().position();
  seconds(5.5);
  const engine::Vec3 rest = camera->transform().position();
  EXPECT_NEAR(rest.z - from.z, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(rest.y, from.y);
  // As long again as the whole movement, so a push-in that repeated or ran back would end
  // somewhere else.
  seconds(5.0);
  EXPECT_EQ(camera->transform().position(), rest);
}

}  // namespace
