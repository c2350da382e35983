#pragma once
// Vectors and rotations. One convention everywhere:
//   y is up, z is forward, x is right;
//   Euler angles are degrees (pitch about x, yaw about y, roll about z),
//   applied roll first, then pitch, then yaw: q = yaw * pitch * roll;
//   a positive yaw turns forward (0,0,1) towards +x; a positive pitch tilts
//   forward downwards; angles read back lie in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// Rotation from pitch, yaw and roll in degrees.
Quat fromEuler(Vec3 degrees);
inline Quat fromEuler(float pitch, float yaw, float roll) { return fromEuler(Vec3{pitch, yaw, roll}); }
// Angles of a rotation, each in [0, 360).
Vec3 toEuler(Quat q);
// Brings an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// The rotation whose forward is `forward` and whose up leans to `up`;
// identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
// Spherical interpolation, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Interpolates from angle a towards b by the fraction t (clamped), going the
// short way round; the result is not wrapped.
float lerpAngle(float a, float b, float t);
// The part of v in the ground plane (x and z), made unit length; zero when
// v is (nearly) vertical or zero.
Vec3 horizontalDirection(Vec3 v);
bool isFinite(Vec3 v);
bool isFinite(Quat q);

}  // namespace engine
