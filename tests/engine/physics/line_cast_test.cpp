/*
 * Checks line casts against a small scene of a wall, a trigger and a ground plane. The first test
 * runs a table of casts through the unchanged scene. The others change the scene between steps,
 * cast from inside a component's frame step, and pass an end that is not a number. A cast gives
 * the nearest solid hit on the masked layers, or nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "physics_fixture.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::RayHit;
using engine::Vec3;

// A wall 4 m wide and 1 m thick on layer 3 whose front face is at z = 4.5,
// a trigger in front of it, and the ground plane at y = -2 on layer 0.
const std::string kRange = sceneOf({
    R"({"name": "Wall", "layer": 3, "position": [0, 0, 5], "components": [{"kind": "BoxCollider", "size": [4, 4, 1]}]})",
    R"({"name": "Mist", "layer": 3, "position": [0, 0, 2], "components": [{"kind": "BoxCollider", "size": [4, 4, 1], "isTrigger": true}]})",
    R"({"name": "Ground", "position": [0, -2, 0], "components": [{"kind": "GroundPlane"}]})",
});

// The base empties the shared contact log and actions before each test, so an action set by one
// test cannot run in another.
class LineCastTest : public PhysicsTestBase {};

// The trigger shares the wall's layer, so it is passed over for being a trigger and not because of
// the mask. The wall spans x from -2 to 2, which is why the cast at x = 3 misses. Distances run
// from the start of the cast: from y = 5 down to the ground at -2 is 7. A cast without length is a
// miss.
TEST_F(LineCastTest, HitsTheNearestSolidColliderOnTheMaskedLayers) {
  struct Case {
    const char* what;
    Vec3 from, to;
    LayerMask mask;
    const char* hit;  // null: a miss
    Vec3 point, normal;
    float distance;
  };
  const Case cases[] = {
      {"front face through the trigger", {0, 0, 0}, {0, 0, 10}, LayerMask::all(), "Wall", {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
      {"back face", {1, 1, 10}, {1, 1, 0}, LayerMask::all(), "Wall", {1, 1, 5.5f}, {0, 0, 1}, 4.5f},
      {"only the wall's layer", {0, 0, 0}, {0, 0, 10}, LayerMask::of({3}), "Wall", {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
      {"wall's layer masked out", {0, 0, 0}, {0, 0, 10}, LayerMask::all().without(3), nullptr, {}, {}, 0},
      {"stops short of the wall", {0, 0, 0}, {0, 0, 4.4f}, LayerMask::all(), nullptr, {}, {}, 0},
      {"past the wall's edge", {3, 0, 0}, {3, 0, 10}, LayerMask::all(), nullptr, {}, {}, 0},
      {"down onto the ground", {1, 5, 1}, {1, -5, 1}, LayerMask::all(), "Ground", {1, -2, 1}, {0, 1, 0}, 7.0f},
      {"ground's layer masked out", {1, 5, 1}, {1, -5, 1}, LayerMask::of({3}), nullptr, {}, {}, 0},
      {"no length", {0, 0, 0}, {0, 0, 0}, LayerMask::all(), nullptr, {}, {}, 0},
  };
  // One sandbox does for all rows, as casting changes nothing the next row depends on.
  Sandbox s;
  s.open(kRange);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<RayHit> hit = s.physics().lineCast(c.from, c.to, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    // Compared by address, so it must be that very object and not one like it.
    EXPECT_EQ(hit->object, &s.obj(c.hit));
    expectNear(hit->point, c.point, 1e-3f);
    expectNear(hit->normal, c.normal, 1e-3f);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

TEST_F(LineCastTest, SeesTransformsAsTheyAreNowBetweenSteps) {
  struct Case {
    const char* what;
    std::function<void(Sandbox&)> change;
    std::optional<float> distance;  // along +z from the origin
  };
  // Distances follow from the wall's centre at z = 5 less half its extent along the cast. Moved to
  // 8 it is 8 - 0.5 = 7.5, turned side on its 4 m width lies along z and gives 5 - 2 = 3, and at
  // three times the depth it is 5 - 1.5 = 3.5. Unchanged it would be 4.5, so a stale answer shows.
  const Case cases[] = {
      {"wall moved back", [](Sandbox& s) { s.obj("Wall").transform().setPosition(Vec3{0, 0, 8}); }, 7.5f},
      {"wall turned side on", [](Sandbox& s) { s.obj("Wall").transform().setEulerAngles(Vec3{0, 90, 0}); }, 3.0f},
      {"wall made thicker", [](Sandbox& s) { s.obj("Wall").transform().setLocalScale(Vec3{1, 1, 3}); }, 3.5f},
      {"wall switched off", [](Sandbox& s) { s.obj("Wall").setActive(false); }, std::nullopt},
      {"wall destroyed", [](Sandbox& s) { s.obj("Wall").destroy(); }, std::nullopt},
      {"wall's collider made a trigger", [](Sandbox& s) { s.get<engine::BoxCollider>("Wall").setTrigger(true); },
       std::nullopt},
      {"wall moved to another layer", [](Sandbox& s) { s.obj("Wall").setLayer(4); }, std::nullopt},
      {"a body dropped in front", [](Sandbox& s) {
         // The crate is made whole between two steps, so the cast has to find a collider that no
         // step has seen yet. Its near face is at 1 - 0.5 = 0.5.
         engine::GameObject& o = s.engine().world().createObject("Crate");
         o.transform().setPosition(Vec3{0, 0, 1});
         o.addComponent<engine::BoxCollider>();
         o.addComponent<engine::Rigidbody>();
       }, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sandbox for each row, since the changes move or destroy the wall.
    Sandbox s;
    s.open(kRange);
    // The tick lets physics take in the scene as it was. The change comes after it with no further
    // step, so the cast alone must notice.
    s.ticks(1);
    c.change(s);
    // Layer 3 is the wall's and layer 0 the crate's. The ground is on layer 0 too, but the cast
    // runs level above it and cannot meet it.
    std::optional<RayHit> hit = s.physics().lineCast(Vec3{0.0f}, Vec3{0, 0, 10}, LayerMask::of({0, 3}));
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (hit) {
      EXPECT_NEAR(hit->distance, *c.distance, 1e-3f);
    }
  }
}

TEST_F(LineCastTest, WorksFromAComponentsFrameStep) {
  Sandbox s;
  s.open(sceneOf({R"({"name": "Caster", "components": [{"kind": "PhysicsTestContactSpy"}]})",
                  R"({"name": "Crate", "position": [0, 4, 0], "components": [{"kind": "BoxCollider"}, {"kind": "Rigidbody"}]})"}));
  std::vector<float> tops;  // of the falling crate, seen from above
  // The spy runs this right after logging its frame entry, so the cast happens in the middle of a
  // tick.
  contactActions()["Caster.frame"] = [&] {
    if (auto hit = s.physics().lineCast(Vec3{0, 10, 0}, Vec3{0, -10, 0})) tops.push_back(hit->point.y);
  };
  // The spy logs frame steps only while this is on, and without an entry the action would not run.
  logSteps() = true;
  s.ticks(20);
  ASSERT_EQ(tops.size(), 20u);
  // Strictly lower each time, so each frame's cast sees the crate where the latest step put it.
  for (size_t i = 1; i < tops.size(); ++i) EXPECT_LT(tops[i], tops[i - 1]);
  // The crate's top is half its height of 1 above its centre.
  EXPECT_NEAR(tops.back(), s.pos("Crate").y + 0.5f, 1e-3f);
}

TEST_F(LineCastTest, NonFiniteEndsAreRefusedWithAnErrorLine) {
  Sandbox s;
  s.open(kRange);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(s.physics().lineCast(Vec3{0.0f}, Vec3{0, nan, 10}).has_value());
  // Exactly one line, so the refusal is neither silent nor repeated.
  EXPECT_EQ(s.engine().log().count("Refused a line cast with a non-finite end."), 1);
}

}  // namespace
}  // namespace physicstest
