/*
 * Tests a handful of small scene components that do not depend on one another, from text typed out
 * by character to a patrolling animal and a cart that carries the camera. A test opens a tiny
 * scene, lets a number of frames or seconds pass and reads the objects back. Time moves in steps
 * of 1/60 s, so positions and moments can be worked out beforehand; the bounds leave room for the
 * last step.
 */
#include <cmath>
#include <set>
#include <string>

#include "core/auto_move.h"
#include "core/change_material.h"
#include "core/controller.h"
#include "core/hide_game_object.h"
#include "core/patrol_behavior.h"
#include "core/typing.h"
#include "core/typingtext.h"
#include "engine/audio/audio_source.h"
#include "engine/view/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

TEST(Typing, StepsByCodePoint) {
  // The characters take one, two and three bytes, and each comes back whole.
  EXPECT_EQ(game::utf8Characters("añ€"), (std::vector<std::string>{"a", "ñ", "€"}));
  // These are the first two of the three bytes of the euro sign. Bytes that form no complete
  // character come back one by one, so nothing is dropped.
  EXPECT_EQ(game::utf8Characters(std::string("\xe2\x82", 2)), (std::vector<std::string>{"\xe2", "\x82"}));
  EXPECT_TRUE(game::utf8Characters("").empty());
}

class TypingtextTest : public EngineTest {};

TEST_F(TypingtextTest, TypesOnceAndKeepsWhatOthersWrite) {
  openScene(R"({"objects": [{"name": "Hint", "components": [{"kind": "Label", "text": "añ"},
    {"kind": "AudioSource", "playOnWake": false}, {"kind": "Typingtext", "audioo": "Hint"}]}]})");
  auto* label = object("Hint").getComponent<engine::Label>();
  auto* sound = object("Hint").getComponent<engine::AudioSource>();
  ticks(1);
  EXPECT_EQ(label->text, "a");
  label->text += "!";
  seconds(0.5);
  // The next character is appended to whatever the label holds. Rewriting the label from the
  // component's own text would give "añ" and lose the "!".
  EXPECT_EQ(label->text, "a!ñ");
  // One sound per typed character; the "!" written by the test makes none.
  EXPECT_EQ(sound->playCount(), 2);
}

// Neither a missing sound reference nor an empty text may stop the component or change the label's
// final text.
TEST_F(TypingtextTest, EmptyLabelOrNoSoundStillWorks) {
  openScene(R"({"objects": [{"name": "Hint", "components": [{"kind": "Label", "text": "ok"}, {"kind": "Typingtext"}]},
    {"name": "Empty", "components": [{"kind": "Label"}, {"kind": "Typingtext"}]}]})");
  seconds(0.5);
  EXPECT_EQ(object("Hint").getComponent<engine::Label>()->text, "ok");
  EXPECT_EQ(object("Empty").getComponent<engine::Label>()->text, "");
}

class HideGameObjectTest : public EngineTest {};

TEST_F(HideGameObjectTest, HidesOnRealTimeAndRestartsOnEachEnabling) {
  openScene(R"({"objects": [{"name": "Banner", "components": [{"kind": "HideGameObject", "time": 1}]}]})");
  engine::GameObject& banner = object("Banner");
  eng().clock().setTimeScale(0.0f);  // real time: hides all the same
  seconds(0.9);
  EXPECT_TRUE(banner.activeSelf());
  banner.setActive(false);
  banner.setActive(true);  // a fresh wait of the full second
  // 1.8 s have passed since the scene opened, yet only 0.9 s since the last enabling, so the
  // banner is still there. The 0.2 s that follow take the new wait past its full second.
  seconds(0.9);
  EXPECT_TRUE(banner.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(banner.activeSelf());
}

class ControllerTest : public EngineTest {};

TEST_F(ControllerTest, KeysSwitchTheSeasons) {
  struct Case {
    const char* keys;
    bool winter;
  } cases[] = {{"", false}, {"e", true}, {"eq", false}, {"q", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    openScene(R"({"objects": [{"name": "Spring"}, {"name": "Winter", "active": false},
      {"name": "Seasons", "components": [{"kind": "Controller", "spring": "Spring", "winter": "Winter"}]}]})");
    // One frame for the component to start before keys are queued.
    ticks(1);
    // Both keys of "eq" are queued ahead of a single frame, so this case also covers two releases
    // arriving together; spring is the result.
    for (const char* k = c.keys; *k; ++k) eng().input().queueKeyRelease(std::string(1, *k));
    ticks(1);
    EXPECT_EQ(object("Winter").activeSelf(), c.winter);
    EXPECT_EQ(object("Spring").activeSelf(), !c.winter);
  }
}

class PatrolTest : public EngineTest {};

TEST_F(PatrolTest, WalksWaitsAndLoops) {
  // Equal minimum and maximum delays make the random wait exactly 1 s.
  openScene(R"({"objects": [{"name": "A", "position": [4, 0, 0]}, {"name": "B", "position": [4, 0, 4]},
    {"name": "Hen", "components": [{"kind": "PatrolBehavior", "patrolPoints": ["A", "B"],
      "delayAtPatrolPointMin": 1, "delayAtPatrolPointMax": 1}]}]})");
  auto* hen = object("Hen").getComponent<game::PatrolBehavior>();
  // A is in reach after about 1.75 s, so at 2 s the hen is waiting there.
  seconds(2.0);  // 3.5 of the 4 units at 2 per second: within reach
  EXPECT_EQ(hen->patrolBehaviorState, game::PatrolBehavior::State::WaitingForNextMove);
  EXPECT_EQ(hen->patrolPointIndex, 0);
  // The wait ends at about 2.75 s, and at 4 s the hen is still on its way to B, some 4 units off.
  seconds(2.0);
  EXPECT_EQ(hen->patrolBehaviorState, game::PatrolBehavior::State::MovingToNextPatrolPoint);
  EXPECT_EQ(hen->patrolPointIndex, 1);
  seconds(2.0);  // reached B, waited, and back to the first point
  EXPECT_EQ(hen->patrolPointIndex, 0);
}

// The hen starts exactly on its point, so the way to go has length zero, and normalising it would
// divide by zero and give NaN. The second object has no points at all and must stay at the origin.
TEST_F(PatrolTest, StandingOnAPointOrHavingNoneGivesNoNaN) {
  openScene(R"({"objects": [{"name": "A"},
    {"name": "Hen", "components": [{"kind": "PatrolBehavior", "patrolPoints": ["A"]}]},
    {"name": "Idle", "components": [{"kind": "PatrolBehavior"}]}]})");
  seconds(1.0);
  const engine::Vec3 f = object("Hen").transform().forward();
  EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y) || std::isnan(f.z));
  EXPECT_EQ(object("Hen").getComponent<game::PatrolBehavior>()->patrolBehaviorState,
            game::PatrolBehavior::State::WaitingForNextMove);
  EXPECT_EQ(object("Idle").transform().position(), engine::Vec3(0.0f));
}

TEST_F(PatrolTest, AnimalHitPlaysOnceAtItsPointAndGoesWithTheClip) {
  openScene(R"({"objects": [{"name": "Hen", "components": [{"kind": "PatrolBehavior"}]}]})");
  auto* hen = object("Hen").getComponent<game::PatrolBehavior>();
  // A clip that cannot be read gives 0 here and fails the next check, instead of leaving a test
  // that waits for nothing.
  const double length = eng().audio().clipLength("hit1", eng().log()).value_or(0.0);
  ASSERT_GT(length, 0.0);
  hen->PlayAudioClipAnimalHit({1, 2, 3}, "hit1", 0.5f);
  engine::GameObject* hit = findAny("Animal Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->transform().position(), engine::Vec3(1, 2, 3));
  auto* source = hit->getComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  // The object for the sound lasts as long as the clip; the extra 0.1 s is margin.
  seconds(length + 0.1);
  EXPECT_EQ(findAny("Animal Hit"), nullptr);
  // With an empty or unknown clip name no object may be created, as there would be no clip length
  // to end its life. The earlier one is gone by now, so findAny can find just a new one.
  for (const char* clip : {"", "no_such_clip"}) {
    hen->PlayAudioClipAnimalHit({0, 0, 0}, clip, 1.0f);
    EXPECT_EQ(findAny("Animal Hit"), nullptr) << clip;
  }
}

class AutoMoveTest : public EngineTest {};

TEST_F(AutoMoveTest, CarriesTheMainCameraAFrameAhead) {
  openScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [9, 9, 9], "rotation": [10, 20, 0]},
    {"name": "Cart", "rotation": [0, 90, 0], "components": [{"kind": "autoMove"}]}]})");
  const engine::Quat camTurn = object("Cam").transform().rotation();
  seconds(1.0);
  const engine::Transform& cart = object("Cart").transform();
  const float step = game::autoMove::kSpeed * eng().clock().deltaTime();
  // The turn of 90 degrees about y makes forward point along +x, so one second takes the cart
  // about 0.2 units that way.
  EXPECT_NEAR(glm::distance(cart.position(), engine::Vec3(0.2f, 0, 0)), 0.0f, 0.01f);
  // The camera is one frame's step ahead of the cart, about 0.2 / 60 = 0.0033 units. The tolerance
  // of 0.0001 is small enough to notice if that step were missing.
  EXPECT_NEAR(glm::distance(object("Cam").transform().position(), cart.position() + cart.forward() * step), 0.0f, 1e-4f);
  // The camera takes over the cart's place but keeps its own rotation.
  EXPECT_EQ(object("Cam").transform().rotation(), camTurn);
}

class ChangeMaterialTest : public EngineTest {};

TEST_F(ChangeMaterialTest, PicksFromItsListAndWithoutOneDoesNothing) {
  openScene(R"({"objects": [{"name": "Plane", "components": [{"kind": "MeshRenderer", "shape": "plane"}]},
    {"name": "Board", "components": [{"kind": "ChangeMaterial", "plane": "Plane", "texture": ["coin", "gear", "lock"]}]},
    {"name": "Bare", "components": [{"kind": "ChangeMaterial", "plane": "Plane"}]}]})");
  ticks(1);
  auto* board = object("Board").getComponent<game::ChangeMaterial>();
  auto* plane = object("Plane").getComponent<engine::MeshRenderer>();
  std::set<std::string> seen;
  // With three equally likely textures, the chance that 40 picks miss one of them is about 3 in 10
  // million.
  for (int i = 0; i < 40; ++i) {
    board->changeTexture();
    ASSERT_GE(board->rendertextindex, 0);
    ASSERT_LT(board->rendertextindex, 3);
    EXPECT_EQ(plane->mainTexture, board->texture[static_cast<size_t>(board->rendertextindex)]);
    seen.insert(plane->mainTexture);
  }
  EXPECT_EQ(seen.size(), 3u);
  // This one has no texture list, so there is no index to pick and the plane keeps the name it
  // had.
  object("Bare").getComponent<game::ChangeMaterial>()->changeTexture();
  EXPECT_TRUE(seen.count(plane->mainTexture));
}

}  // namespace
