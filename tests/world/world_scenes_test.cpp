// The three world scenes ("Gameplay 1" and "Gameplay2" are built on
// "Gameplay") hold what the level code, the car and the crash offer look up
// by name, tag, child index and field.

#include "core/keys.h"
#include "core/static_variables.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/mesh_renderer.h"
#include "fight/kinds.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "menus/kinds.h"
#include "world/level_table.h"
#include "world/main_script.h"
#include "world/map_marker.h"
#include "world/obstruct_tree_jump_controller.h"
#include "world/player.h"
#include "world/player_car.h"
#include "world/player_death.h"
#include "world/real_camera.h"

namespace {

// One shipped scene together with the flags that select it. Only "Gameplay2" is the car mode:
// "Gameplay 1" also has isgameplay2 set, but islevellocked rules it out.
struct WorldScene {
  const char* name;
  bool islevellocked, isgameplay2;  // the mode flags that lead to it
  bool carMode() const { return isgameplay2 && !islevellocked; }
};
// GoogleTest calls this to show the parameter in failure messages, which then give the scene's
// name and not its raw bytes.
void PrintTo(const WorldScene& s, std::ostream* os) { *os << s.name; }

class WorldScenesTest : public testing_support::EngineTest, public testing::WithParamInterface<WorldScene> {
 protected:
  WorldScenesTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerMenuKinds(engine::Registry::global());  // the car mode's level buttons
    game::registerFightKinds(engine::Registry::global());
  }
  void SetUp() override {
    // Both flags are set before the scene opens, because the level code chooses its mode from them
    // as it starts.
    game::StaticVariables::islevellocked = GetParam().islevellocked;
    game::StaticVariables::isgameplay2 = GetParam().isgameplay2;
    openShippedScene(GetParam().name);
  }
  // Reports a missing object or a wrong tag without stopping the test, and may return null, so a
  // caller that goes on to use the result must test it.
  engine::GameObject* tagged(const std::string& name, const char* tag) {
    engine::GameObject* o = findAny(name);
    EXPECT_NE(o, nullptr) << name;
    if (o) {
      EXPECT_EQ(o->tag(), tag) << name;
    }
    return o;
  }
};

TEST_P(WorldScenesTest, WhatTheLevelCodeFindsByName) {
  // The child counts are minimums, as the level code reaches children by index: a count of 13
  // means that index 12 must exist.
  struct Need {
    std::string name;
    size_t children;  // at least
  };
  std::vector<Need> needs = {{"Main Camera", 0}, {"EarningText", 0}, {"Canvas", 13}, {"Joystick", 3},
                             {game::kCarControlsName, 4}, {"Markers", 1}, {"Friend", 0}, {"Dealer", 0},
                             {"CarKey", 0}, {"PickUp1", 0}};
  for (const char* sign : {"strtcon", "strt2con", "strt3con", "strt4con"}) needs.push_back({sign, 1});
  for (int k = 1; k <= 10; ++k) needs.push_back({"Level" + std::to_string(k), 5});
  for (auto key : game::kOpponentRoosterKeys) needs.push_back({std::string(key), 1});
  for (const Need& n : needs) {
    engine::GameObject* o = findAny(n.name);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(o, nullptr) << n.name;
    EXPECT_GE(o->childCount(), n.children) << n.name;
  }
  auto* ms = findAny("Main Camera")->getComponent<game::MainScript>();
  ASSERT_NE(ms, nullptr);
  EXPECT_EQ(ms->Positions.size(), 3u);
  // This list may grow, so it has a lower limit, while the others must have exactly the size
  // given.
  EXPECT_GE(ms->Positions2.size(), 10u);
  EXPECT_EQ(ms->Objectives.size(), 18u);
  EXPECT_EQ(ms->countreyroosters.size(), 15u);
  EXPECT_EQ(ms->constructionprocess.size(), 15u);
  EXPECT_EQ(ms->constructionechievement.size(), 8u);
  // The sizes alone would pass with entries that point at nothing, so each reference must also
  // resolve to an object.
  for (auto* list : {&ms->Positions, &ms->Positions2, &ms->Objectives, &ms->countreyroosters,
                     &ms->constructionprocess, &ms->constructionechievement})
    for (auto& ref : *list) EXPECT_NE(ref.get(), nullptr);
  for (const engine::ObjectRef* ref : {&ms->PauseScreen, &ms->Objective, &ms->qquestiondialogue, &ms->settingsdialogue,
                                       &ms->spinthewheel, &ms->icons, &ms->BuildFarmDialogue, &ms->buildfarmbaar,
                                       &ms->Gameplaybuttons, &ms->character, &ms->CutSceneShowStart})
    EXPECT_NE(ref->get(), nullptr);
  EXPECT_NE(ms->TimeText.get(), nullptr);
  EXPECT_NE(ms->ObjText.get(), nullptr);
  EXPECT_NE(ms->Earning.get(), nullptr);
  EXPECT_NE(ms->_counter.get(), nullptr);
  EXPECT_NE(ms->BuildFarmFilling.get(), nullptr);
  EXPECT_NE(ms->maincamera.get(), nullptr);
  EXPECT_NE(ms->BlackBg.get(), nullptr);
  EXPECT_NE(ms->watchadd.get(), nullptr);
  // The player takes the chosen country from the name of the touched marker's parent, so a marker
  // under any other name would choose nothing.
  for (auto& marker : ms->countreyroosters) EXPECT_TRUE(game::isOpponentKey(marker.get()->parent()->name()));
}

// Every button is named after the handler it calls, so that scripts reach
// it by that name.
TEST_P(WorldScenesTest, ButtonsAreNamedAfterTheirHandlers) {
  // Bindings without a method are skipped, as they have no handler name to compare. A button with
  // several handlers would need all of them to share its name.
  for (auto* o : world().objects())
    if (auto* b = o->getComponent<engine::Button>())
      for (const auto& binding : b->onClick)
        if (binding.method) {
          EXPECT_EQ(o->name(), binding.method->name);
        }
}

TEST_P(WorldScenesTest, CarAndCrashOffer) {
  engine::GameObject* car = findAny("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_NE(car->getComponent<game::PlayerCar>(), nullptr);
  EXPECT_NE(car->getComponent<engine::Rigidbody>(), nullptr);
  // Asks the car's own mapping for the names, so the scene is held to exactly the models a pickup
  // can show. Count 12 has none and is passed over.
  for (int n = 1; n <= 12; ++n)
    if (const char* name = game::PlayerCar::roosterModelFor(n)) {
      engine::GameObject* r = findAny(name);
      ASSERT_NE(r, nullptr) << name;
      ASSERT_NE(r->child(0), nullptr) << name;
      auto* model = r->child(0)->getComponent<engine::MeshRenderer>();
      ASSERT_NE(model, nullptr) << name;
      EXPECT_FALSE(model->enabled()) << name << " is hidden until picked up";
    }
  auto* offer = findAny("Canvas")->getComponent<game::PlayerDeath>();
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(offer->specialoffer.get(), nullptr);
  EXPECT_FALSE(offer->specialoffer.get()->activeSelf());
  // Scripts find these buttons by handler name as well, so the field must point at the object with
  // that name and not merely at some button.
  for (auto [ref, handler] : {std::pair{&offer->spendmoneybutton, "SpendMoney"}, {&offer->watchaddbutton, "WatchVideoAdd"}}) {
    ASSERT_NE(ref->get(), nullptr) << handler;
    EXPECT_EQ(ref->get()->name(), handler);
  }
  for (const char* handler : {"SpendMoney", "Death", "CarEnter", "CarExit"}) {
    engine::GameObject* b = findAny(handler);
    ASSERT_NE(b, nullptr) << handler;
    EXPECT_NE(b->getComponent<engine::Button>(), nullptr) << handler;
  }
  // These objects are found by tag, and one of each is enough here.
  for (const char* tag : {"Player", "Pivot", "Car", "Dollar", "car1", "Death"})
    EXPECT_FALSE(world().findAllWithTag(tag).empty()) << tag;
}

// The cut-scene's skip button stays up after a skip until the cut-scene's
// own end, so it must not lie over a driving control or the joystick.
TEST_P(WorldScenesTest, SkipButtonClearOfTheControls) {
  engine::GameObject* skip = findAny("SkipCutScene");
  ASSERT_NE(skip, nullptr);
  const engine::UiRect s = engine::ui::canvasRect(*skip);
  // The joystick is taken as one area, but the driving controls are taken one by one, so the skip
  // button may lie in a gap between them.
  std::vector<engine::GameObject*> controls{findAny("Joystick")};
  engine::GameObject* car = findAny(game::kCarControlsName);
  ASSERT_NE(car, nullptr);
  for (size_t i = 0; i < car->childCount(); ++i) controls.push_back(car->child(i));
  for (engine::GameObject* c : controls) {
    ASSERT_NE(c, nullptr);
    const engine::UiRect r = engine::ui::canvasRect(*c);
    // Two rectangles are apart if one ends before the other begins on either axis. Touching edges
    // count as apart: a button from 0 to 100 and a control starting at 100 do not overlap.
    const bool apart = s.x + s.w <= r.x || r.x + r.w <= s.x || s.y + s.h <= r.y || r.y + r.h <= s.y;
    EXPECT_TRUE(apart) << "the skip button lies over " << c->name();
  }
}

TEST_P(WorldScenesTest, RunsALevelOfItsModeWithoutErrorLines) {
  // Two seconds of play, enough for the start-up code and the first updates to write any error
  // they have.
  ticks(120);
  for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The farm builds alike in every world scene: level 4's pieces one by one,
// the camera flying its build animation until the walking camera takes over
// at 7 s.
TEST_P(WorldScenesTest, FarmBuildsWithTheCameraAnimation) {
  // The scene from SetUp started with another level counter, so it is opened again for the new
  // level to take effect.
  game::StaticVariables::LevelCounter = 4;
  ASSERT_TRUE(eng().scenes().open(GetParam().name).ok());
  ticks(2);
  engine::GameObject* cam = findAny("Main Camera");
  auto* ms = cam->getComponent<game::MainScript>();
  ASSERT_TRUE(findAny("BuildFarmDialogue")->activeSelf());
  auto piece = [&](int k) { return ms->constructionprocess[static_cast<size_t>(k)].get()->activeSelf(); };
  // Called directly instead of through a tap. The first piece must stand as soon as it returns.
  ms->BildfarmButton();
  EXPECT_TRUE(piece(8));
  engine::Component* animator = nullptr;
  // Looks the component up by the name of its kind among everything on the camera.
  for (const auto& c : cam->components())
    if (c->kind()->name == "Animator") animator = c.get();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(cam->getComponent<game::RealCamera>()->enabled());
  // Taken before any tick of the build, as the starting point for the check that the animation
  // moved the camera.
  const engine::Vec3 before = cam->transform().position();
  // The samples enclose the moment each piece appears: 12 is missing at 1.4 s and there at 1.6 s,
  // 13 comes between 1.6 and 3.1 s, and 14 between 3.1 and 5.1 s.
  struct Step {
    double at;  // seconds after the button
    std::vector<int> on, off;
  } steps[] = {{1.4, {8}, {12, 13, 14}}, {1.6, {12}, {13}}, {3.1, {13}, {14}}, {5.1, {14}, {}}};
  double now = 0.0;
  for (const Step& st : steps) {
    // The times count from the button, so only the difference is run: 1.4 s, then 0.2, 1.5 and
    // 2.0.
    seconds(st.at - now);
    now = st.at;
    for (int k : st.on) EXPECT_TRUE(piece(k)) << k << " at " << st.at;
    for (int k : st.off) EXPECT_FALSE(piece(k)) << k << " at " << st.at;
  }
  EXPECT_GT(glm::distance(before, cam->transform().position()), 1.0f) << "the camera moves during the build";
  seconds(2.0);  // 7.1 s
  // Control of the camera changes hands here. If the animator stayed on, both it and the walking
  // camera would be moving the same object.
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(cam->getComponent<game::RealCamera>()->enabled());
  EXPECT_TRUE(findAny("Objective")->activeSelf());
}

TEST_P(WorldScenesTest, FarmAtTheStartOfLaterLevels) {
  for (int32_t L : {5, 11, 18}) {
    SCOPED_TRACE(L);
    // Set before the scene is opened, since the farm is put in its state for the level at the
    // start.
    game::StaticVariables::LevelCounter = L;
    ASSERT_TRUE(eng().scenes().open(GetParam().name).ok());
    ticks(2);
    auto* ms = findAny("Main Camera")->getComponent<game::MainScript>();
    // A piece stands if its build level is already past. Piece 8 belongs to level 4, so it stands
    // at the start of level 5, while pieces of the current level are still to be built.
    for (int k = 0; k < game::kFarmPieces; ++k)
      EXPECT_EQ(ms->constructionprocess[static_cast<size_t>(k)].get()->activeSelf(), game::pieceBuildLevel(k) < L) << k;
    // A build marker shows only on the very level that builds the piece with the same index, and
    // is gone again on the next.
    for (int m = 0; m < game::kBuildMarkers; ++m)
      EXPECT_EQ(ms->constructionechievement[static_cast<size_t>(m)].get()->activeSelf(), game::pieceBuildLevel(m) == L) << m;
  }
}

// The farm's sheep walks its loop of stops for a minute: it reaches every
// stop, stays on its feet inside the loop, and never sets foot on a road.
TEST_P(WorldScenesTest, SheepWalksItsLoopClearOfTheRoads) {
  engine::GameObject* sheep = findAny("Sheep");
  ASSERT_NE(sheep, nullptr);
  std::vector<engine::Vec3> stops;
  for (int i = 0; i < 4; ++i) stops.push_back(findAny("SheepStop" + std::to_string(i))->transform().position());
  // The smallest box around all four stops; the bounds check in the loop adds a margin of 1 on
  // each side.
  engine::Vec3 lo = stops[0], hi = stops[0];
  for (const auto& p : stops) lo = glm::min(lo, p), hi = glm::max(hi, p);
  std::vector<glm::mat4> roads;  // each road's unit box to the world
  // A group may be absent, as not every scene needs both. The check after the loop makes sure that
  // at least one road was found, or the road test below would pass with nothing to compare.
  for (const char* group : {"Roads", "CarRoads"})
    if (engine::GameObject* g = findAny(group))
      for (size_t i = 0; i < g->childCount(); ++i) roads.push_back(g->child(i)->transform().localToWorld());
  ASSERT_FALSE(roads.empty());
  std::vector<bool> reached(stops.size(), false);
  // One minute at 60 ticks a second, checked on every tick so that even a brief step on a road is
  // noticed.
  for (int tick = 0; tick < 60 * 60; ++tick) {
    ticks(1);
    const engine::Vec3 p = sheep->transform().position();
    ASSERT_TRUE(p.x >= lo.x - 1 && p.x <= hi.x + 1 && p.z >= lo.z - 1 && p.z <= hi.z + 1)
        << "left its loop at " << p.x << " " << p.z << " after " << tick << " ticks";
    ASSERT_GT(p.y, -0.2f) << "fell through the ground";
    // Once reached, a stop stays marked, so the sheep need not be there at the end. Coming within
    // half a unit counts.
    for (size_t i = 0; i < stops.size(); ++i) reached[i] = reached[i] || glm::distance(p, stops[i]) < 0.5f;
    for (const glm::mat4& road : roads) {
      // Brings the sheep into the road's own space, where the road reaches from -0.5 to 0.5
      // whatever its size or turn. On a road 10 wide, 4 units from the middle becomes 0.4, which
      // is on it. Height is left out, so a sheep above the surface counts too.
      const engine::Vec3 local = glm::inverse(road) * engine::Vec4(p, 1.0f);
      ASSERT_FALSE(std::fabs(local.x) <= 0.5f && std::fabs(local.z) <= 0.5f) << "on a road after " << tick << " ticks";
    }
  }
  for (size_t i = 0; i < stops.size(); ++i) EXPECT_TRUE(reached[i]) << "stop " << i;
}

// A type of its own, so that these tests can be given only the two scenes with car roads. It
// inherits the setup unchanged.
class CarRoadsTest : public WorldScenesTest {};

TEST_P(CarRoadsTest, RoadsRoostersRocksAndMarkers) {
  tagged("Destination", "Destination");
  for (int n = 1; n <= 12; ++n) {
    // Twelve roosters, to match the twelve pickups the car counts.
    engine::GameObject* r = tagged("levelsuccess " + std::to_string(n), "levelsuccess");
    if (r) {
      EXPECT_NE(r->getComponent<engine::SphereCollider>(), nullptr);
    }
  }
  EXPECT_GE(world().findAllWithTag("Dollar").size(), 13u);
  // The trailing space is part of the prefix, so names like "Dollar 1" pass and a plain "Dollar"
  // does not.
  for (auto* o : world().findAllWithTag("Dollar")) EXPECT_EQ(o->name().rfind("Dollar ", 0), 0u) << o->name();
  int obstacles = 0;
  for (auto* o : world().findAllWithTag("Death")) {
    EXPECT_EQ(o->name().rfind("Death ", 0), 0u) << o->name();
    // Objects tagged Death without this controller are plain rocks, which need no body waiting to
    // fall.
    if (!o->getComponent<game::Obstruct_TreeJumpController>()) continue;
    ++obstacles;
    auto* body = o->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << o->name();
    EXPECT_TRUE(body->isKinematic()) << o->name() << " waits until it falls";
  }
  EXPECT_GE(obstacles, 1);
  // Each rooster picked up detaches one child, so fewer than twelve would run out before the last
  // pickup.
  EXPECT_GE(findAny("Markers")->childCount(), 12u);
  engine::GameObject* two = findAny("2");
  ASSERT_NE(two, nullptr);
  ASSERT_NE(two->getComponent<game::MapMarker>(), nullptr);
  // Has to start disabled, because enabling it is what the pickups do.
  EXPECT_FALSE(two->getComponent<game::MapMarker>()->enabled());
  // "Gameplay 1" stops here; only "Gameplay2" goes on to the checks below.
  if (!GetParam().carMode()) return;
  // The car mode: its level buttons and the start trigger beside the car.
  for (int k = 1; k <= 10; ++k) {
    engine::GameObject* b = findAny("level" + std::to_string(k));
    ASSERT_NE(b, nullptr) << k;
    EXPECT_NE(b->getComponent<engine::Button>(), nullptr) << k;
  }
  EXPECT_FALSE(world().findAllWithTag("level1").empty());
}

// The index serves as the test name because GoogleTest does not allow the space in "Gameplay 1".
// In this suite index 1 is that scene.
INSTANTIATE_TEST_SUITE_P(World, WorldScenesTest,
                         testing::Values(WorldScene{"Gameplay", false, false}, WorldScene{"Gameplay 1", true, true},
                                         WorldScene{"Gameplay2", false, true}),
                         [](const auto& info) { return std::to_string(info.index); });
// The numbering starts afresh: index 0 is "Gameplay 1" here, while it is "Gameplay" in the suite
// above.
INSTANTIATE_TEST_SUITE_P(CarRoads, CarRoadsTest,
                         testing::Values(WorldScene{"Gameplay 1", true, true}, WorldScene{"Gameplay2", false, true}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
