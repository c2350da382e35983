/*
 * Pins down the rotation conventions the engine's math keeps, in degrees. Forward is +z, a yaw of
 * 90 turns it to +x, and a positive pitch tips it down. Further tests cover the range of angles
 * read back from a rotation, looking along a direction, and interpolation that takes the short way
 * round.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathConventionTest, ForwardOfPitchYawRoll) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},   {{0, 180, 0}, {0, 0, -1}}, {{0, 270, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},  {{-90, 0, 0}, {0, 1, 0}},  {{0, 0, 90}, {0, 0, 1}},   {{90, 90, 0}, {0, -1, 0}},
      {{45, 0, 0}, {0, -0.70710678f, 0.70710678f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    // Forward alone cannot show a roll, which turns about it, so the row with a roll of 90 still
    // expects +z. The next test uses the right and up axes for that.
    expectNear(engine::fromEuler(c.euler) * engine::kForward, c.forward);
  }
}

TEST(MathConventionTest, RollTurnsRightTowardsUp) {
  expectNear(engine::fromEuler(0, 0, 90) * engine::kRight, {0, 1, 0});
  // Roll applies first, then pitch, then yaw.
  expectNear(engine::fromEuler(0, 90, 90) * engine::kRight, {0, 1, 0});
  // Pitch takes up to +z, then yaw takes +z to +x. In the other order the yaw would leave up alone
  // and the result would be +z.
  expectNear(engine::fromEuler(90, 90, 0) * engine::kUp, {1, 0, 0});
}

TEST(MathConventionTest, AnglesReadBackInRange) {
  struct Case {
    Vec3 in, out;
  } cases[] = {{{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 360, 0}, {0, 0, 0}},
               {{-30, 0, 0}, {330, 0, 0}}, {{0, 725, 0}, {0, 5, 0}},    {{0, 0, -1}, {0, 0, 359}}};
  for (const Case& c : cases) {
    Vec3 e = engine::toEuler(engine::fromEuler(c.in));
    // The range is checked on its own, because the tolerance below would let -0.0005 pass for 0.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    expectNear(e, c.out, 1e-3f);
  }
}

TEST(MathConventionTest, LookRotationAndInterpolation) {
  struct Case {
    Vec3 dir;
  } cases[] = {{{1, 0, 0}}, {{0, 0, -1}}, {{1, 1, 1}}, {{0, -1, 0}}, {{0, 1, 0}}};
  // The straight up and down rows matter most: there the direction is parallel to the up axis,
  // which alone cannot fix a sideways axis.
  for (const Case& c : cases) expectNear(engine::lookRotation(c.dir) * engine::kForward, glm::normalize(c.dir));
  // A zero direction has no heading and gives the identity, written with w first.
  EXPECT_EQ(engine::lookRotation(Vec3{0}), engine::Quat(1, 0, 0, 0));
  expectNear(engine::lookRotation({1, 0, 0}) * engine::kUp, {0, 1, 0});

  expectNear(engine::lerp({0, 0, 0}, {10, 0, 0}, 0.25f), {2.5f, 0, 0});
  expectNear(engine::lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0});  // t is clamped
  engine::Quat half = engine::slerp(engine::fromEuler(0, 0, 0), engine::fromEuler(0, 90, 0), 0.5f);
  EXPECT_NEAR(engine::toEuler(half).y, 45.0f, 1e-3);
  // From 350 to 10 is +20, so half way is 360. The result is not wrapped back to 0.
  EXPECT_NEAR(engine::lerpAngle(350, 10, 0.5f), 360.0f, 1e-4);  // the short way, through 0
  // Going from 10 to 200 is 190 one way and 170 the other, so the end is 10 - 170 = -160, the same
  // heading as 200.
  EXPECT_NEAR(engine::lerpAngle(10, 200, 1.0f), -160.0f, 1e-4);
  // Adding 360 to so small a negative number rounds to 360 in a float, yet the answer has to stay
  // near 0.
  EXPECT_NEAR(engine::wrapDegrees(-1e-7f), 0.0f, 1e-3);
}

}  // namespace
