// The game's world scene holds every object, tag and field that the level
// code finds by name, tag or child index.

#include <cmath>
#include <functional>

#include "core/keys.h"
#include "engine/scene/registry.h"
#include "fight/kinds.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "engine/animation/animator.h"
#include "engine/controls/walk_controller.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/camera.h"
#include "engine/view/mesh_renderer.h"
#include "world/main_script.h"
#include "world/map_marker.h"
#include "world/player.h"

namespace {

class GameplaySceneTest : public testing_support::EngineTest {
 protected:
  GameplaySceneTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerFightKinds(engine::Registry::global());
  }
  void SetUp() override { openShippedScene("Gameplay"); }
};

TEST_F(GameplaySceneTest, NamedObjectsAndTheirChildren) {
  struct Need {
    std::string name;
    size_t children;  // at least
  };
  std::vector<Need> needs = {{"Main Camera", 0}, {"EarningText", 0}, {"Canvas", 13}, {"Joystick", 3},
                             {game::kCarControlsName, 4}, {"Markers", 1}, {"Minicam", 0}, {"Crouching", 0},
                             {"crouch", 0}, {"adscrouch", 0}, {"Friend", 0}, {"Dealer", 0}};
  for (const char* sign : {"strtcon", "strt2con", "strt3con", "strt4con"}) needs.push_back({sign, 1});
  std::map<int, size_t> levelChildren{{1, 5}, {2, 8}, {3, 14}, {4, 14}, {5, 12}, {6, 10}, {7, 14}, {8, 14}, {9, 14}, {10, 14}};
  for (auto [k, n] : levelChildren) needs.push_back({"Level" + std::to_string(k), n});
  for (auto key : game::kOpponentRoosterKeys) needs.push_back({std::string(key), 1});
  for (const Need& n : needs) {
    engine::GameObject* o = findAny(n.name);
    ASSERT_NE(o, nullptr) << n.name;
    EXPECT_GE(o->childCount(), n.children) << n.name;
  }
  EXPECT_EQ(findAny("Friend")->tag(), "Particle");
  EXPECT_EQ(findAny("Dealer")->tag(), "Particle");
  for (auto key : game::kOpponentRoosterKeys) {
    engine::GameObject* marker = findAny(std::string(key))->child(0);
    EXPECT_EQ(marker->tag(), "Particle") << key;
  }
}

TEST_F(GameplaySceneTest, TagsTheCodeLooksFor) {
  for (const char* tag : {"Player", "Pivot", "Car", "Dollar", "car1", "Death"})
    EXPECT_FALSE(world().findAllWithTag(tag).empty()) << tag;
  // The walking character must be the first active object tagged Player,
  // and it carries the player component.
  engine::GameObject* player = world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->getComponent<game::Player>(), nullptr);
  EXPECT_NE(player->child(0), nullptr);
}

// Level 2 ends only where the car reaches a destination: the dealer switches
// child 1 of "Level2" on, and it must hold one, marked on the minimap.
TEST_F(GameplaySceneTest, TheDealersLevelHasADestination) {
  engine::GameObject* part = findAny("Level2")->child(1);
  ASSERT_NE(part, nullptr);
  EXPECT_FALSE(part->activeSelf()) << "shown only once the dealer is met";
  engine::GameObject* goal = nullptr;
  for (size_t i = 0; i < part->childCount(); ++i)
    if (part->child(i)->tag() == "Destination") goal = part->child(i);
  ASSERT_NE(goal, nullptr);
  auto* trigger = goal->getComponent<engine::SphereCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  EXPECT_NE(goal->getComponent<game::MapMarker>(), nullptr);
}

TEST_F(GameplaySceneTest, RunsALevelWithoutErrorLines) {
  ticks(120);
  for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// A dot on the minimap sits where the map picture shows its object: the
// object's position seen through "Minicam", placed on the face, meets the
// icon's centre.
TEST_F(GameplaySceneTest, MinimapDotsSitOnTheirObjects) {
  ticks(5);
  engine::GameObject* minicam = findAny("Minicam");
  ASSERT_NE(minicam, nullptr);
  const auto* camera = minicam->getComponent<engine::Camera>();
  ASSERT_TRUE(camera && camera->targetImage.get());
  const engine::UiRect faceRect = engine::ui::canvasRect(camera->targetImage.get()->object());
  for (const char* name : {"Friend", "Car"}) {
    SCOPED_TRACE(name);
    engine::GameObject* marked = findAny(name);
    ASSERT_NE(marked, nullptr);
    auto* marker = marked->getComponent<game::MapMarker>();
    ASSERT_TRUE(marker && marker->MarkerImage());
    ASSERT_TRUE(marker->isVisible());
    engine::Vec4 clip = camera->projection(1.0f) * camera->view() * engine::Vec4(marked->transform().position(), 1.0f);
    engine::Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    engine::Vec2 onMap = faceRect.center() + ndc * faceRect.size() * 0.5f;
    engine::Vec2 icon = engine::ui::canvasRect(marker->MarkerImage()->object()).center();
    EXPECT_LT(glm::distance(onMap, icon), 4.0f) << "map at " << onMap.x << ", " << onMap.y << "; icon at " << icon.x
                                                << ", " << icon.y;
  }
}

// Fifteen seconds straight on, on foot or by car, in any direction, ends
// inside the world: its edges hold.
TEST_F(GameplaySceneTest, TheWorldHasEdges) {
  const float kGrassEdge = 130.0f;
  for (bool driving : {false, true})
    for (int heading = 0; heading < 360; heading += 45) {
      SCOPED_TRACE((driving ? "driving at " : "walking at ") + std::to_string(heading));
      ASSERT_TRUE(eng().scenes().open("Gameplay").ok());
      ticks(2);
      engine::GameObject* mover = nullptr;
      float rad = glm::radians(static_cast<float>(heading));
      if (driving) {
        mover = findAny("Car");
        ASSERT_NE(game::Player::instance.get(), nullptr);
        mover->transform().setEulerAngles({0.0f, static_cast<float>(heading), 0.0f});
        game::Player::instance.get()->CarMode1();
        eng().input().setAxis("Vertical", 1.0f);
      } else {
        mover = world().findWithTag("Player");
        ASSERT_NE(mover, nullptr);
        // Start 100 m out along the way it will walk, so that 90 m reach past the grass.
        auto* walk = mover->getComponent<engine::WalkController>();
        ASSERT_NE(walk, nullptr);
        mover->transform().setPosition(walk->worldDirection(std::sin(rad), std::cos(rad)) * 100.0f);
        ticks(60);
        eng().input().setAxis("Horizontal", std::sin(rad));
        eng().input().setAxis("Vertical", std::cos(rad));
      }
      ASSERT_NE(mover, nullptr);
      seconds(15.0);
      eng().input().setAxis("Horizontal", 0.0f);
      eng().input().setAxis("Vertical", 0.0f);
      engine::Vec3 p = mover->transform().position();
      EXPECT_LT(std::fabs(p.x), kGrassEdge) << p.x << ", " << p.z;
      EXPECT_LT(std::fabs(p.z), kGrassEdge) << p.x << ", " << p.z;
      EXPECT_GT(p.y, -0.5f) << "fell off";
    }
}

// From the car, the HUD hides what does nothing there, and shows it again
// once the player walks.
TEST_F(GameplaySceneTest, DrivingHidesTheWalkingButtons) {
  ticks(2);
  const char* walkingOnly[] = {"CarEnter", "Crouching", "crouch", "adscrouch", "Respawn"};
  findAny("CarEnter")->setActive(true);  // as the car key shows it
  ticks(1);
  for (const char* name : walkingOnly) ASSERT_TRUE(findAny(name)->activeSelf()) << name;
  ASSERT_NE(game::Player::instance.get(), nullptr);
  game::Player::instance.get()->CarMode1();
  ticks(2);
  for (const char* name : walkingOnly) EXPECT_FALSE(findAny(name)->activeSelf()) << name;
  EXPECT_TRUE(findAny("PauseButton")->activeSelf());
  EXPECT_TRUE(findAny("CarExit")->activeSelf()) << "the way out shows only from the car";
  game::Player::instance.get()->object().setActive(true);  // out of the car, on foot again
  ticks(2);
  for (const char* name : walkingOnly) EXPECT_TRUE(findAny(name)->activeSelf()) << name;
  EXPECT_FALSE(findAny("CarExit")->activeSelf());
}

// No red beacon stands around the goal it marks, and the
// friend and the dealer wear colours of their own.
TEST_F(GameplaySceneTest, BeaconsStandBesideTheirGoals) {
  std::vector<engine::GameObject*> goals = world().findAllWithTag("Particle");
  for (auto* o : world().objects())
    if (o->tag() == "Particle" && !o->activeInHierarchy()) goals.push_back(o);
  int beacons = 0;
  for (auto* o : world().objects()) {
    if (o->name().rfind("Objective", 0) != 0 || !o->getComponentInChildren<engine::MeshRenderer>(true)) continue;
    ++beacons;
    engine::Vec3 b = o->transform().position();
    float nearest = 1e9f;
    for (auto* g : goals) {
      engine::Vec3 p = g->transform().position();
      nearest = std::min(nearest, std::hypot(p.x - b.x, p.z - b.z));
    }
    EXPECT_GT(nearest, 2.0f) << o->name() << " stands around its goal";
  }
  EXPECT_GE(beacons, 2);
  std::function<void(const engine::GameObject&, const char*)> notRed = [&](const engine::GameObject& o, const char* who) {
    if (auto* r = o.getComponent<engine::MeshRenderer>()) EXPECT_NE(r->material, "marker_red") << who;
    if (auto* r = o.getComponent<engine::MeshRenderer>()) EXPECT_NE(r->material, "shirt_red") << who;
    for (size_t i = 0; i < o.childCount(); ++i) notRed(*o.child(i), who);
  };
  for (const char* who : {"Friend", "Dealer"}) notRed(*findAny(who), who);
}

// "?" opens the help dialog with the level's own help text.
TEST_F(GameplaySceneTest, HelpShowsTheLevelsText) {
  struct Case {
    int32_t level;
    const char* text;
  };
  const Case cases[] = {{1, "Go collect coins from your friend"},
                        {2, "Now you have the coins buy a car and rooster from the dealer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    game::StaticVariables::LevelCounter = c.level;
    ASSERT_TRUE(eng().scenes().open("Gameplay").ok());
    ticks(2);
    findAny("Main Camera")->getComponent<game::MainScript>()->QuestionMark();
    ticks(1);
    engine::GameObject* help = findAny("HelpText");
    ASSERT_TRUE(help && help->activeInHierarchy());
    EXPECT_EQ(help->getComponent<engine::Label>()->text, c.text);
  }
}

// The player's figure swings its legs while it walks and stands still at rest.
TEST_F(GameplaySceneTest, FiguresWalk) {
  ticks(2);
  engine::GameObject* player = world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* animator = player->getComponentInChildren<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  engine::GameObject* leg = nullptr;
  for (size_t i = 0; i < animator->object().childCount(); ++i)
    if (animator->object().child(i)->name() == "LegL") leg = animator->object().child(i);
  ASSERT_NE(leg, nullptr);
  auto swing = [&] { return std::fabs(std::remainder(leg->transform().localEulerAngles().x, 360.0f)); };
  float most = 0.0f;
  eng().input().setAxis("Vertical", 1.0f);
  for (int i = 0; i < 60; ++i) {
    ticks(1);
    most = std::max(most, swing());
  }
  EXPECT_GT(most, 15.0f) << "the legs swing while it walks";
  eng().input().setAxis("Vertical", 0.0f);
  ticks(3);
  EXPECT_LT(swing(), 0.5f) << "and rest when it stops";
}

// While a farm piece is built the camera circles the farm, so the piece that
// the coins paid for comes into view.
TEST_F(GameplaySceneTest, TheFarmBuildIsSeen) {
  game::StaticVariables::LevelCounter = 4;
  ASSERT_TRUE(eng().scenes().open("Gameplay").ok());
  ticks(2);
  auto* ms = findAny("Main Camera")->getComponent<game::MainScript>();
  const auto* camera = findAny("Main Camera")->getComponent<engine::Camera>();
  ASSERT_TRUE(ms && camera);
  const engine::Vec3 farm = findAny("Farm")->transform().position() + engine::Vec3{0.0f, 2.0f, 0.0f};
  ms->BildfarmButton();
  for (int i = 0; i < 12; ++i) {
    seconds(0.5);
    SCOPED_TRACE(0.5 * (i + 1));
    engine::Vec4 clip = camera->projection(16.0f / 9.0f) * camera->view() * engine::Vec4(farm, 1.0f);
    ASSERT_GT(clip.w, 0.0f) << "the farm is behind the camera";
    EXPECT_LT(std::fabs(clip.x / clip.w), 0.8f);
    EXPECT_LT(std::fabs(clip.y / clip.w), 0.8f);
  }
}

// The HUD reads as it works: pictures where a word stood for one.
TEST_F(GameplaySceneTest, HudReadsAsItWorks) {
  auto pictureUnder = [](const engine::GameObject* o, const char* sprite) {
    if (!o) return false;
    for (size_t i = 0; i < o->childCount(); ++i)
      if (auto* image = o->child(i)->getComponent<engine::Image>(); image && image->sprite == sprite) return true;
    return false;
  };
  auto pictureIn = [&](const char* name, const char* sprite) { return pictureUnder(findAny(name), sprite); };
  EXPECT_TRUE(pictureIn("Settings", "gear"));
  EXPECT_EQ(findAny("Settings")->getComponentInChildren<engine::Label>(true), nullptr) << "no word next to the gear";
  EXPECT_TRUE(pictureIn("Crouching", "lock")) << "crouch shows it does nothing";
  EXPECT_TRUE(pictureUnder(findAny("PauseScreen")->child(0), "coin")) << "the pause dialog's coins have their icon";
}

}  // namespace
