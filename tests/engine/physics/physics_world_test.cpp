/*
 * Each test describes a scene as JSON text, opens it in a Sandbox, advances it with ticks of 1/60
 * s and then compares positions, velocities or the contact log. sceneOf wraps the objects into a
 * scene, and the accessors on Sandbox reach objects by name. Contact events come from
 * PhysicsTestContactSpy components, whose lines gather in one log outside the Sandbox; takeLog
 * returns that log and empties it. Changes made through a Transform or a component take effect in
 * the physics world with a later tick, so the order of change, tick and check matters in the
 * tests.
 */
#include "engine/physics/physics_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "physics_fixture.h"

namespace physicstest {
namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Log = std::vector<std::string>;

// The plane's surface lies at y = 0, which the rest heights in the tests below count from.
const std::string kGround = R"({"name": "Ground", "components": [{"kind": "GroundPlane"}]})";

class PhysicsBodiesTest : public PhysicsTestBase {};

// Each body starts at y = 4 and must settle where its lowest collider point touches y = 0. The
// expected height is that of the object's origin, so a collider offset counts: the box off centre
// spans 0 to 1 above its origin and rests at 0. The capsule's height of 1.8 includes its round
// ends, hence 0.9. In the last case the boxes span 0 to 1 and 1 to 1.5, and the lower one decides.
TEST_F(PhysicsBodiesTest, FallingBodiesComeToRestOnTheGroundPlane) {
  struct Case {
    const char* what;
    std::string body;
    float restY;  // of the object's origin
  };
  const Case cases[] = {
      {"box", R"({"kind": "BoxCollider", "size": [1, 2, 1]}, {"kind": "Rigidbody"})", 1.0f},
      {"sphere", R"({"kind": "SphereCollider", "radius": 0.5}, {"kind": "Rigidbody"})", 0.5f},
      {"upright capsule", R"({"kind": "CapsuleCollider", "radius": 0.3, "height": 1.8},
                            {"kind": "Rigidbody", "freezeRotation": true})", 0.9f},
      {"box off centre", R"({"kind": "BoxCollider", "center": [0, 0.5, 0]}, {"kind": "Rigidbody"})", 0.0f},
      {"two boxes, one body", R"({"kind": "BoxCollider", "center": [0, 0.5, 0]},
                                {"kind": "BoxCollider", "size": [0.5, 0.5, 0.5], "center": [0, 1.25, 0]},
                                {"kind": "Rigidbody", "freezeRotation": true})", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox s;
    s.open(sceneOf({kGround, R"({"name": "Body", "position": [0, 4, 0], "components": [)" + c.body + "]}"}));
    // Half a second in, the body must already have dropped more than 0.5 m. That shows it fell to
    // its resting place and was not put there; the next 150 ticks give it time to settle.
    s.ticks(30);
    EXPECT_LT(s.pos("Body").y, 3.5f);
    s.ticks(150);
    expectNear(s.pos("Body"), Vec3{0.0f, c.restY, 0.0f}, 0.03f);
    EXPECT_NEAR(s.get<Rigidbody>("Body").velocity().y, 0.0f, 0.05f);
  }
}

// A collider's size is multiplied by the object's scale. The default box is 1 m high, so at scale
// 2 its centre rests at 1.0 and at scale 4 at 2.0.
TEST_F(PhysicsBodiesTest, ScaleOfTheObjectScalesItsColliders) {
  Sandbox s;
  s.open(sceneOf({kGround, R"({"name": "Body", "position": [0, 4, 0], "scale": [2, 2, 2],
    "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})"}));
  s.ticks(120);
  EXPECT_NEAR(s.pos("Body").y, 1.0f, 0.03f);
  // Grown at run time: the body is rebuilt and pushed up out of the ground.
  s.obj("Body").transform().setLocalScale(Vec3{4.0f});
  // The grown box still has its centre near y = 1 but now reaches 2 m down, so it begins about 1 m
  // deep in the ground. Two seconds are allowed for the push back out.
  s.ticks(120);
  EXPECT_NEAR(s.pos("Body").y, 2.0f, 0.05f);
}

// While kinematic, a body takes its place from the Transform and ignores gravity, yet a velocity
// is worked out from how far it was moved. Once it is switched to simulated, gravity takes over
// from the place it was last given.
TEST_F(PhysicsBodiesTest, KinematicBodyFollowsItsTransformAndFallsOnceSimulated) {
  Sandbox s;
  s.open(sceneOf({kGround, R"({"name": "Lift", "position": [0, 3, 0],
    "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody", "isKinematic": true}]})"}));
  s.ticks(30);
  // Compared exactly, because a kinematic body must not drift at all from where its Transform puts
  // it.
  EXPECT_EQ(s.pos("Lift"), (Vec3{0, 3, 0}));
  // One move for each tick, so the motion is steady and the velocity read afterwards is that of
  // the last step: 0.1 m in 1/60 s is 6 m/s.
  for (int i = 1; i <= 10; ++i) {
    s.obj("Lift").transform().setPosition(Vec3{0.1f * static_cast<float>(i), 3.0f, 0.0f});
    s.ticks(1);
  }
  EXPECT_EQ(s.pos("Lift"), (Vec3{1.0f, 3.0f, 0.0f}));
  EXPECT_NEAR(s.get<Rigidbody>("Lift").velocity().x, 6.0f, 0.01f);  // 0.1 m a 1/60 s step

  s.get<Rigidbody>("Lift").setKinematic(false);
  // Had the body kept the 6 m/s, it would be about 3 m further along x after these 30 ticks. The
  // check on x therefore tells a start at rest from an inherited speed.
  s.ticks(30);
  EXPECT_LT(s.pos("Lift").y, 2.0f);
  EXPECT_NEAR(s.pos("Lift").x, 1.0f, 1e-3f);  // it starts at rest, not with the lift's speed
  s.ticks(90);
  EXPECT_NEAR(s.pos("Lift").y, 0.5f, 0.03f);
}

TEST_F(PhysicsBodiesTest, TeleportedBodyMovesThereAndKeepsFalling) {
  Sandbox s;
  s.open(sceneOf({kGround, R"({"name": "Crate", "position": [0, 0.5, 0],
    "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})"}));
  s.ticks(300);  // long enough to fall asleep
  // Writing the Transform has to do two things to a sleeping body: move it in the physics world,
  // and wake it so that gravity acts again.
  s.obj("Crate").transform().setPosition(Vec3{3.0f, 6.0f, 0.0f});
  // Ten ticks are a sixth of a second, enough for a small drop. Being below 6 shows the body is
  // awake; being above 4 shows that it fell from its new place.
  s.ticks(10);
  EXPECT_NEAR(s.pos("Crate").x, 3.0f, 1e-3f);
  EXPECT_LT(s.pos("Crate").y, 6.0f);
  EXPECT_GT(s.pos("Crate").y, 4.0f);
}

// A body left at rest sleeps in Bullet; taking its support away must wake it.
TEST_F(PhysicsBodiesTest, ABodyAtRestFallsWhenItsSupportGoes) {
  struct Case {
    const char* what;
    // Removes the support under the crate, each time by another route: object, active flag,
    // collider flag, Transform or collider field. Each route has to wake the body lying on top.
    std::function<void(Sandbox&)> takeAway;
  };
  const Case cases[] = {
      {"destroyed", [](Sandbox& s) { s.obj("Shelf").destroy(); }},
      {"switched off", [](Sandbox& s) { s.obj("Shelf").setActive(false); }},
      {"collider disabled", [](Sandbox& s) { s.get<BoxCollider>("Shelf").setEnabled(false); }},
      {"moved away", [](Sandbox& s) { s.obj("Shelf").transform().setPosition(Vec3{0.0f, -50.0f, 0.0f}); }},
      {"collider moved off centre", [](Sandbox& s) { s.get<BoxCollider>("Shelf").setCenter(Vec3{5.0f, 0.0f, 0.0f}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox s;
    // The shelf is 0.2 thick around y = 1, so its top is at 1.1 and the crate, half a metre from
    // centre to bottom, rests at 1.6. It starts at 1.7, a short drop. The scene has no ground, so
    // nothing else can stop the crate once the shelf is gone.
    s.open(sceneOf({R"({"name": "Shelf", "position": [0, 1, 0], "components": [{"kind": "BoxCollider", "size": [2, 0.2, 2]}]})",
                    R"({"name": "Crate", "position": [0, 1.7, 0], "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})"}));
    s.ticks(300);
    EXPECT_NEAR(s.pos("Crate").y, 1.6f, 0.03f);
    c.takeAway(s);
    // Half a second of free fall must take the crate from 1.6 to below 1.0. A crate that stayed
    // asleep would still be at 1.6.
    s.ticks(30);
    EXPECT_LT(s.pos("Crate").y, 1.0f);
  }
}

// With the time scale at 0, neither motion nor trigger events may happen, but changes made
// meanwhile must be kept. The velocity given to the ball and the walker's move into the zone both
// show their effect on the first tick after time runs again.
TEST_F(PhysicsBodiesTest, NothingStepsAtTimeScaleZero) {
  Sandbox s;
  s.open(sceneOf({
      R"({"name": "Zone", "components": [{"kind": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"kind": "PhysicsTestContactSpy"}]})",
      R"({"name": "Walker", "position": [5, 0, 0], "components": [{"kind": "CapsuleCollider"}, {"kind": "Rigidbody", "isKinematic": true}]})",
      R"({"name": "Ball", "position": [0, 5, 5], "components": [{"kind": "SphereCollider"}, {"kind": "Rigidbody"}]})"}));
  s.ticks(1);
  s.engine().clock().setTimeScale(0.0f);
  s.get<Rigidbody>("Ball").setVelocity(Vec3{1.0f, 0.0f, 0.0f});
  s.ticks(1);
  // The reference position is read after a tick at scale 0, so the 30 ticks that follow are
  // compared with a state that is already frozen.
  Vec3 ball = s.pos("Ball");
  // This puts the walker inside the zone, which reaches 1 m from the origin along each axis. The
  // overlap is found by a physics step, so nothing is logged until time runs again.
  s.obj("Walker").transform().setPosition(Vec3{0.0f});
  s.ticks(30);
  EXPECT_EQ(s.pos("Ball"), ball);
  EXPECT_THAT(takeLog(), ElementsAre());

  s.engine().clock().setTimeScale(1.0f);
  s.ticks(1);
  EXPECT_GT(s.pos("Ball").x, ball.x);
  // The walker carries no contact spy in this scene, so the zone's line stands alone.
  EXPECT_THAT(takeLog(), ElementsAre("Zone.trigger:Walker"));
}

// The same scene and script from scratch must land every body on exactly the
// same bits: the physics world steps exactly once per frame with dt.
std::vector<float> runScriptedPushes() {
  // A new Sandbox for each call, so neither run inherits bodies or contacts from the other.
  Sandbox s;
  s.open(sceneOf({kGround,
                  R"({"name": "A", "position": [0, 0.5, 0], "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})",
                  R"({"name": "B", "position": [0, 1.5, 0], "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})",
                  R"({"name": "C", "position": [0.2, 2.5, 0], "rotation": [0, 30, 0],
                      "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody", "mass": 2}]})",
                  R"({"name": "D", "position": [3, 2, 0], "components": [{"kind": "SphereCollider"}, {"kind": "Rigidbody"}]})",
                  R"({"name": "E", "position": [-3, 1, 1], "components": [{"kind": "CapsuleCollider"}, {"kind": "Rigidbody"}]})"}));
  // Each action is tied to a tick number and comes before that tick's step, so both runs see it at
  // the same point. Between them the actions cover a single push, a set velocity, a force repeated
  // over 30 ticks and a teleport, on top of the contacts of the stack A, B, C.
  for (int t = 0; t < 240; ++t) {
    if (t == 20) s.get<Rigidbody>("A").addForce(Vec3{400.0f, 0.0f, 0.0f});
    if (t == 40) s.get<Rigidbody>("D").setVelocity(Vec3{-4.0f, 0.0f, 0.5f});
    if (t >= 60 && t < 90) s.get<Rigidbody>("E").addForce(Vec3{0.0f, 0.0f, 30.0f});
    if (t == 100) s.obj("C").transform().setPosition(Vec3{1.0f, 4.0f, 0.0f});
    s.ticks(1);
  }
  std::vector<float> out;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    Vec3 p = s.pos(name);
    engine::Quat q = s.obj(name).transform().rotation();
    // Seven floats for each body, 35 in all, in the order of the name list. The caller relies on
    // A's x being the first of them.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST_F(PhysicsBodiesTest, ScriptedRunsGiveBitIdenticalResults) {
  std::vector<float> first = runScriptedPushes();
  std::vector<float> second = runScriptedPushes();
  ASSERT_EQ(first.size(), second.size());
  // The raw bytes are compared rather than the values, so even 0.0 against -0.0 would count as a
  // difference.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // Guards against two runs that agree merely because nothing moved.
  EXPECT_GT(first[0], 0.5f);  // the push moved A along x
}

class PhysicsTriggerTest : public PhysicsTestBase {};

// The trigger spans -1 to 1 on each axis around the origin. It has no Rigidbody, so it counts as
// static.
const std::string kZone = R"({"name": "Zone", "components": [
  {"kind": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"kind": "PhysicsTestContactSpy"}]})";
// Starts at x = 5 with radius 0.3, well clear of a zone at the origin. It is kinematic, so the
// tests steer it through its Transform and gravity leaves it alone.
const std::string kWalker = R"({"name": "Walker", "position": [5, 0, 0], "components": [
  {"kind": "CapsuleCollider", "radius": 0.3, "height": 1.8}, {"kind": "Rigidbody", "isKinematic": true},
  {"kind": "PhysicsTestContactSpy"}]})";

TEST_F(PhysicsTriggerTest, EnteringIsReportedOnceToBothAfterTheStep) {
  Sandbox s;
  s.open(sceneOf({kZone, kWalker}));
  s.ticks(2);
  EXPECT_THAT(takeLog(), ElementsAre());

  s.obj("Walker").transform().setPosition(Vec3{0.5f, 0.0f, 0.0f});
  // From here the spies also log their physics and frame callbacks, which makes the order within
  // one tick visible: physics callbacks first, then the step's trigger events, then the frame
  // callbacks.
  logSteps() = true;
  s.ticks(1);
  EXPECT_THAT(takeLog(), ElementsAre("Zone.physics", "Walker.physics", "Zone.trigger:Walker", "Walker.trigger:Zone",
                                     "Zone.frame", "Walker.frame"));
  logSteps() = false;
  // Thirty moves of 0.01 take the walker from x = 0.5 to 0.2, inside the zone throughout. A pair
  // that is already overlapping must not be reported again, although the body moves on each tick.
  for (int i = 0; i < 30; ++i) {  // walking about inside is not entering
    s.obj("Walker").transform().translate(Vec3{-0.01f, 0.0f, 0.0f});
    s.ticks(1);
  }
  EXPECT_THAT(takeLog(), ElementsAre());
}

// A pair is reported again once it has been apart, whether one side moved off or was switched off
// and on. Leaving itself logs nothing.
TEST_F(PhysicsTriggerTest, LeavingAndComingBackReportsAgain) {
  struct Case {
    const char* what;
    std::function<void(Sandbox&)> leave, comeBack;
  };
  // x is captured by value, because the returned function runs after moveWalker has returned.
  auto moveWalker = [](float x) { return [x](Sandbox& s) { s.obj("Walker").transform().setPosition(Vec3{x, 0.0f, 0.0f}); }; };
  const Case cases[] = {
      {"walks out", moveWalker(5.0f), moveWalker(0.0f)},
      {"switched off", [](Sandbox& s) { s.obj("Walker").setActive(false); },
       [](Sandbox& s) { s.obj("Walker").setActive(true); }},
      {"collider disabled", [](Sandbox& s) { s.get<CapsuleCollider>("Walker").setEnabled(false); },
       [](Sandbox& s) { s.get<CapsuleCollider>("Walker").setEnabled(true); }},
      {"zone switched off", [](Sandbox& s) { s.obj("Zone").setActive(false); },
       [](Sandbox& s) { s.obj("Zone").setActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox s;
    s.open(sceneOf({kZone, kWalker}));
    s.obj("Walker").transform().setPosition(Vec3{0.0f});
    s.ticks(1);
    EXPECT_THAT(takeLog(), ElementsAre("Zone.trigger:Walker", "Walker.trigger:Zone"));
    c.leave(s);
    // These ticks let physics notice the separation before the walker comes back. The log is not
    // read in between, so a line logged on leaving would show up in the final comparison.
    s.ticks(3);
    c.comeBack(s);
    s.ticks(3);
    EXPECT_THAT(takeLog(), ElementsAre("Zone.trigger:Walker", "Walker.trigger:Zone"));
  }
}

// At x = 0.5 the walker is inside ZoneA, which spans -1 to 1, and ZoneB, which spans 0 to 2, so
// one step yields two pairs. The action run from the first pair switches the walker off. The
// second pair must then be dropped for both sides, which is why ZoneB logs nothing either.
TEST_F(PhysicsTriggerTest, ObjectSwitchedOffByAnEarlierEventGetsNoLaterOneOfTheBatch) {
  Sandbox s;
  s.open(sceneOf({
      R"({"name": "ZoneA", "components": [{"kind": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"kind": "PhysicsTestContactSpy"}]})",
      R"({"name": "ZoneB", "position": [1, 0, 0], "components": [{"kind": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"kind": "PhysicsTestContactSpy"}]})",
      kWalker}));
  // The key is the text of the log line whose event triggers the action. The lambda refers to the
  // local s, and the actions are cleared below while s still exists.
  contactActions()["Walker.trigger:ZoneA"] = [&] { s.obj("Walker").setActive(false); };
  s.obj("Walker").transform().setPosition(Vec3{0.5f, 0.0f, 0.0f});
  s.ticks(1);
  EXPECT_THAT(takeLog(), ElementsAre("ZoneA.trigger:Walker", "Walker.trigger:ZoneA"));

  // Its pairs were forgotten: back on, still inside both, it enters both.
  contactActions().clear();
  s.obj("Walker").setActive(true);
  s.ticks(1);
  EXPECT_THAT(takeLog(), ElementsAre("ZoneA.trigger:Walker", "Walker.trigger:ZoneA", "ZoneB.trigger:Walker",
                                     "Walker.trigger:ZoneB"));
}

// Resting scenery and static triggers are looked at only when something
// moves them; each way of moving one must still reach the physics world.
TEST_F(PhysicsTriggerTest, MovedZonesMeetWhatRestsOrWalksThere) {
  // Placed at its resting height, so it soon falls asleep. A sleeping body does no moving of its
  // own, so the overlap has to be found from the zone's side.
  const std::string crate = R"({"name": "Crate", "position": [10, 0.5, 0], "components": [
    {"kind": "BoxCollider"}, {"kind": "Rigidbody"}, {"kind": "PhysicsTestContactSpy"}]})";
  // The zone becomes a child without an offset of its own, so it sits where the holder is. Moving
  // the holder to x = 5 brings it onto the walker, while the zone's own local position stays
  // unchanged.
  const std::string heldZone = R"({"name": "Holder", "position": [-10, 0, 0], "children": [)" + kZone + "]}";
  struct Case {
    const char* what;
    std::string scene;
    std::function<void(Sandbox&)> move;
    std::vector<std::string> want;
  };
  // In the last case a size of 2 at scale 12 gives a box 24 m wide. It reaches x = 12 and so
  // covers the walker at 5, though neither object's position has changed.
  const Case cases[] = {
      {"a zone moved onto a body asleep on the ground", sceneOf({kGround, kZone, crate}),
       [](Sandbox& s) { s.obj("Zone").transform().setPosition(Vec3{10.0f, 0.5f, 0.0f}); },
       {"Zone.trigger:Crate", "Crate.trigger:Zone"}},
      {"a zone carried by its moved parent", sceneOf({heldZone, kWalker}),
       [](Sandbox& s) { s.obj("Holder").transform().setPosition(Vec3{5.0f, 0.0f, 0.0f}); },
       {"Zone.trigger:Walker", "Walker.trigger:Zone"}},
      {"a zone grown over a walker", sceneOf({kZone, kWalker}),
       [](Sandbox& s) { s.obj("Zone").transform().setLocalScale(Vec3{12.0f}); },
       {"Zone.trigger:Walker", "Walker.trigger:Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox s;
    s.open(c.scene);
    s.ticks(200);  // over three seconds: the crate has landed and gone to sleep
    // Drops what was logged while the scene settled, such as the crate's contact with the ground,
    // so that the comparison sees the effect of the move alone.
    takeLog();
    c.move(s);
    s.ticks(2);
    EXPECT_EQ(takeLog(), c.want);
  }
}

// Leaving a scene takes all of its colliders out at once, whatever touches
// what; the next scene, and the one after it, must meet none of them.
class PhysicsSceneChangeTest : public PhysicsTestBase {};

TEST_F(PhysicsSceneChangeTest, TheNextSceneMeetsNothingOfTheOneThatLeft) {
  struct Case {
    const char* what;
    std::string extra;  // more objects in the first scene
    bool keepBeacon;
  };
  // Solid boxes, a trigger and a plane, all without a Rigidbody. The shelf's top at y = 2.1 lies
  // in the way of the crate that the next scene drops from y = 3, so a shelf left behind would be
  // noticed.
  const std::string scenery = sceneOf({
      R"({"name": "Shelf", "position": [0, 2, 0], "components": [{"kind": "BoxCollider", "size": [8, 0.2, 8]}]})",
      R"({"name": "Beacon", "position": [-3, 5, 0], "components": [{"kind": "BoxCollider"}]})",
      R"({"name": "Mist", "position": [2, 3, 0], "components": [{"kind": "BoxCollider", "isTrigger": true}]})",
      R"({"name": "Deep", "position": [0, -5, 0], "components": [{"kind": "GroundPlane"}]})",
  });
  auto with = [&](const std::string& extra) {
    // Cuts off the closing "]}" of the scene text, adds the extra object to the list and closes it
    // again. This relies on sceneOf ending its text with exactly these two characters.
    return extra.empty() ? scenery : scenery.substr(0, scenery.size() - 2) + ", " + extra + "]}";
  };
  const Case cases[] = {
      {"static scenery only", "", false},
      {"a body resting on the scenery",
       R"({"name": "Stone", "position": [1, 2.6, 1], "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})", false},
      {"a walker whose trigger touches the scenery",
       R"({"name": "Walker", "position": [-1, 3, 0], "components": [{"kind": "CapsuleCollider", "radius": 0.3, "height": 1.8},
          {"kind": "SphereCollider", "radius": 1.5, "isTrigger": true}, {"kind": "Rigidbody", "isKinematic": true}]})",
       false},
      {"an object kept across the load", "", true},
  };
  const std::string next = sceneOf({
      R"({"name": "Floor", "components": [{"kind": "BoxCollider", "size": [10, 1, 10]}]})",
      R"({"name": "Crate", "position": [0, 3, 0], "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})",
      R"({"name": "Zone", "position": [0, 1, 0], "components": [{"kind": "BoxCollider", "size": [2, 1, 2], "isTrigger": true},
         {"kind": "PhysicsTestContactSpy"}]})",
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox s;
    ASSERT_TRUE(s.loadScene(with(c.extra), "First", {{"Next", "", next}}).ok());
    // Asked once, for the first round's beacon. The beacon that belongs to the reopened First
    // scene must leave with that scene, so the count below is 4 in both rounds.
    if (c.keepBeacon) s.obj("Beacon").keepAcrossLoads();
    // Twice: the second time the world reuses what the first one left.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      if (round > 0) ASSERT_TRUE(s.engine().scenes().open("First").ok());
      s.ticks(60);
      contactLog().clear();
      ASSERT_TRUE(s.engine().scenes().open("Next").ok());
      s.ticks(120);
      // The floor, the crate and the zone, plus the beacon where it was kept. A higher count would
      // mean that something of the old scene is still registered.
      EXPECT_EQ(s.physics().objectCount(), c.keepBeacon ? 4u : 3u);
      // The floor's top is at 0.5, so the crate's centre rests at 1.0. A leftover shelf would have
      // caught it at 2.6, and without the floor it would have gone on falling.
      EXPECT_NEAR(s.pos("Crate").y, 1.0f, 0.03f) << "it fell through where the shelf was";
      EXPECT_EQ(takeLog(), Log{"Zone.trigger:Crate"});
      // At x = 3 the line crosses the floor and also the place where the shelf was, 8 m wide and
      // higher up. A shelf left in the physics world would be hit first.
      auto hit = s.physics().lineCast(Vec3{3.0f, 10.0f, 0.0f}, Vec3{3.0f, -10.0f, 0.0f});
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->object, &s.obj("Floor"));
      // At x = -3 the line passes through the beacon's place at y = 5 before it gets to the floor,
      // so the same cast shows whether the beacon was kept or is gone.
      hit = s.physics().lineCast(Vec3{-3.0f, 10.0f, 0.0f}, Vec3{-3.0f, -10.0f, 0.0f});
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->object->name(), c.keepBeacon ? "Beacon" : "Floor");
    }
  }
}

class PhysicsContactTest : public PhysicsTestBase {};

// The table sets out which pairs report. Solid colliders report a collision when at least one side
// is simulated; kinematic against static, and static against static, stay silent. A trigger
// reports when either side has a Rigidbody, kinematic or not. Each report goes to both objects,
// and once only, although the contact may last for the whole two seconds.
TEST_F(PhysicsContactTest, WhichPairsReportAndHowOften) {
  struct Case {
    const char* what;
    std::string first, second;  // objects "First" and "Second"
    std::function<void(Sandbox&)> act;
    Log want;  // over two seconds
  };
  auto object = [](const char* name, const char* at, const std::string& parts) {
    // Puts the spy in front of the given parts, so both objects of a case can log. The parts must
    // be a comma-separated list of component objects, without brackets around it.
    return std::string(R"({"name": ")") + name + R"(", "position": )" + at +
           R"(, "components": [{"kind": "PhysicsTestContactSpy"}, )" + parts + "]}";
  };
  const std::string box = R"({"kind": "BoxCollider"})";
  const std::string floor = R"({"kind": "BoxCollider", "size": [4, 1, 4]})";
  const std::string trigger = R"({"kind": "BoxCollider", "isTrigger": true})";
  const std::string simulated = box + R"(, {"kind": "Rigidbody"})";
  // Without gravity the box stays at the origin until the kinematic box is moved onto it. At x =
  // 0.8 the two unit boxes overlap by 0.2.
  const std::string floating = box + R"(, {"kind": "Rigidbody", "useGravity": false})";
  const std::string kinematic = box + R"(, {"kind": "Rigidbody", "isKinematic": true})";
  auto moveSecondTo = [](Vec3 p) { return [p](Sandbox& s) { s.obj("Second").transform().setPosition(p); }; };
  auto nothing = [](Sandbox&) {};
  const Case cases[] = {
      {"simulated box lands on a static one and stays", object("First", "[0, 0, 0]", floor),
       object("Second", "[0, 2, 0]", simulated), nothing, {"First.collision:Second", "Second.collision:First"}},
      {"kinematic box pushes into a floating one", object("First", "[0, 0, 0]", floating),
       object("Second", "[3, 0, 0]", kinematic), moveSecondTo(Vec3{0.8f, 0.0f, 0.0f}),
       {"First.collision:Second", "Second.collision:First"}},
      {"kinematic box moved into a static one", object("First", "[0, 0, 0]", box),
       object("Second", "[3, 0, 0]", kinematic), moveSecondTo(Vec3{0.5f, 0.0f, 0.0f}), {}},
      {"static boxes overlapping", object("First", "[0, 0, 0]", box), object("Second", "[0.5, 0, 0]", box), nothing, {}},
      {"static box teleported into a static trigger", object("First", "[0, 0, 0]", trigger),
       object("Second", "[3, 0, 0]", box), moveSecondTo(Vec3{0.5f, 0.0f, 0.0f}), {}},
      {"kinematic box walks into a static trigger", object("First", "[0, 0, 0]", trigger),
       object("Second", "[3, 0, 0]", kinematic), moveSecondTo(Vec3{0.5f, 0.0f, 0.0f}),
       {"First.trigger:Second", "Second.trigger:First"}},
      {"trigger on a simulated body falls onto a static box", object("First", "[0, 0, 0]", floor),
       object("Second", "[0, 2, 0]", trigger + R"(, {"kind": "Rigidbody"})"), nothing,
       {"First.trigger:Second", "Second.trigger:First"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    contactLog().clear();
    Sandbox s;
    s.open(sceneOf({c.first, c.second}));
    c.act(s);
    s.ticks(120);
    EXPECT_EQ(takeLog(), c.want);
  }
}

// The child's box spans x from 0 to 1 and the parent's from -0.5 to 0.5, so they overlap from the
// start. Parts of one hierarchy must not act on each other: the position is compared exactly,
// since any push would move a body that is free of gravity.
TEST_F(PhysicsContactTest, ChildColliderNeitherTouchesNorPushesItsSimulatedParent) {
  Sandbox s;
  s.open(sceneOf({R"({"name": "Parent", "components": [{"kind": "PhysicsTestContactSpy"}, {"kind": "BoxCollider"},
      {"kind": "Rigidbody", "useGravity": false}],
    "children": [{"name": "Child", "position": [0.5, 0, 0],
      "components": [{"kind": "PhysicsTestContactSpy"}, {"kind": "BoxCollider"}]}]})"}));
  s.ticks(60);
  EXPECT_EQ(s.pos("Parent"), Vec3{0.0f});
  EXPECT_THAT(takeLog(), ElementsAre());
}

class RigidbodyFieldsTest : public PhysicsTestBase {};

// A refused setter must leave an error line and the old value. The ball moves at 1 m/s without
// gravity, so after 30 ticks it has to be 0.5 m along x whichever setter was refused. A NaN that
// slipped through would fail these checks too, as it compares unequal to everything.
TEST_F(RigidbodyFieldsTest, BadValuesAreRefusedWithAnErrorLineAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(Sandbox&)> act;
    const char* line;
  };
  const Case cases[] = {
      {"NaN velocity", [&](Sandbox& s) { s.get<Rigidbody>("Ball").setVelocity(Vec3{nan, 0.0f, 0.0f}); },
       "Refused a non-finite velocity for object 'Ball'."},
      {"infinite force", [&](Sandbox& s) { s.get<Rigidbody>("Ball").addForce(Vec3{0.0f, inf, 0.0f}); },
       "Refused a non-finite force for object 'Ball'."},
      {"NaN force", [&](Sandbox& s) { s.get<Rigidbody>("Ball").addForce(Vec3{0.0f, 0.0f, nan}); },
       "Refused a non-finite force for object 'Ball'."},
      {"zero mass", [](Sandbox& s) { s.get<Rigidbody>("Ball").setMass(0.0f); },
       "Refused a mass that is not above 0 for object 'Ball'."},
      {"NaN radius", [&](Sandbox& s) { s.get<SphereCollider>("Ball").setRadius(nan); },
       "Refused a sphere radius that is not above 0 for object 'Ball'."},
      {"negative radius", [](Sandbox& s) { s.get<SphereCollider>("Ball").setRadius(-1.0f); },
       "Refused a sphere radius that is not above 0 for object 'Ball'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox s;
    s.open(sceneOf({R"({"name": "Ball", "position": [0, 1, 0],
      "components": [{"kind": "SphereCollider"}, {"kind": "Rigidbody", "useGravity": false}]})"}));
    s.get<Rigidbody>("Ball").setVelocity(Vec3{1.0f, 0.0f, 0.0f});
    c.act(s);
    s.ticks(30);
    EXPECT_EQ(s.engine().log().count(c.line), 1);
    EXPECT_EQ(s.get<Rigidbody>("Ball").velocity(), (Vec3{1.0f, 0.0f, 0.0f}));
    expectNear(s.pos("Ball"), Vec3{0.5f, 1.0f, 0.0f}, 1e-4f);
    // The scene gives neither mass nor radius, so 1 and 0.5 are the defaults, still unchanged.
    EXPECT_EQ(s.get<Rigidbody>("Ball").mass(), 1.0f);
    EXPECT_EQ(s.get<SphereCollider>("Ball").radius(), 0.5f);
  }
}

TEST_F(RigidbodyFieldsTest, SwitchedOffBodyResumesItsVelocityButACopyStartsAtRest) {
  Sandbox s;
  s.open(sceneOf({R"({"name": "Ball", "components": [{"kind": "SphereCollider"},
    {"kind": "Rigidbody", "mass": 3, "useGravity": false, "freezeRotation": true}]})"}));
  s.get<Rigidbody>("Ball").setVelocity(Vec3{2.0f, 0.0f, 0.0f});
  s.ticks(10);
  // The copy is made while the original is switched off and is then switched on itself. It takes
  // over the fields of the scene, but not the velocity, which is part of the motion and not of the
  // description.
  s.obj("Ball").setActive(false);
  engine::GameObject& copy = s.engine().world().copyObject(s.obj("Ball"), Vec3{0, 0, 10}, engine::Quat{1, 0, 0, 0});
  copy.setActive(true);
  s.obj("Ball").setActive(true);
  s.ticks(10);

  EXPECT_NEAR(s.get<Rigidbody>("Ball").velocity().x, 2.0f, 1e-5f);
  auto* copied = copy.getComponent<Rigidbody>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy.transform().position(), (Vec3{0, 0, 10}));
  EXPECT_EQ(copied->velocity(), Vec3{0.0f});
  // The scene's values differ from a plain Rigidbody, whose mass is 1 and which falls, so they can
  // only have come from the original.
  EXPECT_EQ(copied->mass(), 3.0f);
  EXPECT_FALSE(copied->useGravity());
  EXPECT_TRUE(copied->freezeRotation());
}

class ColliderFieldsTest : public PhysicsTestBase {};

// Values from a scene file are checked during the load, and a bad one fails it. Zero, negative
// numbers, a wrong count and a wrong type share one message per field. 1e39 is a valid number in
// JSON but beyond the largest float, about 3.4e38, so it cannot be kept as a finite value.
TEST_F(ColliderFieldsTest, BadSizesInASceneFailTheLoadNamingObjectAndField) {
  struct Case {
    std::string component;
    const char* field;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"kind": "BoxCollider", "size": [1, 0, 1]})", "BoxCollider: field 'size'", "a list of 3 numbers above 0"},
      {R"({"kind": "BoxCollider", "size": [1, -2, 1]})", "BoxCollider: field 'size'", "a list of 3 numbers above 0"},
      {R"({"kind": "BoxCollider", "size": [1, 1e39, 1]})", "BoxCollider: field 'size'", "a list of 3 numbers above 0"},
      {R"({"kind": "BoxCollider", "size": [1, 1]})", "BoxCollider: field 'size'", "a list of 3 numbers above 0"},
      {R"({"kind": "SphereCollider", "radius": 0})", "SphereCollider: field 'radius'", "a number above 0"},
      {R"({"kind": "SphereCollider", "radius": -0.5})", "SphereCollider: field 'radius'", "a number above 0"},
      {R"({"kind": "CapsuleCollider", "height": 0})", "CapsuleCollider: field 'height'", "a number above 0"},
      {R"({"kind": "CapsuleCollider", "radius": "wide"})", "CapsuleCollider: field 'radius'", "a number above 0"},
      {R"({"kind": "Rigidbody", "mass": 0})", "Rigidbody: field 'mass'", "a number above 0"},
      {R"({"kind": "Rigidbody", "mass": 1e39})", "Rigidbody: field 'mass'", "a number above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    Sandbox s;
    // The component sits on a child, so the error has to give the path 'Shelf/Crate' and not just
    // the object's own name.
    engine::Status st = s.load(sceneOf({R"({"name": "Shelf", "children": [{"name": "Crate", "components": [)" +
                                        c.component + "]}]}"}));
    ASSERT_FALSE(st.ok());
    EXPECT_THAT(st.error(), HasSubstr("object 'Shelf/Crate'"));
    EXPECT_THAT(st.error(), HasSubstr(c.field));
    EXPECT_THAT(st.error(), HasSubstr(std::string("expected ") + c.expected));
  }
}

}  // namespace
}  // namespace physicstest
