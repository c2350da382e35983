#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat fromEuler(Vec3 d) {
  Vec3 r = glm::radians(d);
  Quat yaw = glm::angleAxis(r.y, kUp);
  Quat pitch = glm::angleAxis(r.x, kRight);
  Quat roll = glm::angleAxis(r.z, kForward);
  return yaw * pitch * roll;
}

float wrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0.0f) w += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

Vec3 toEuler(Quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; for R = Ry * Rx * Rz the element (row 1, col 2) is -sin(pitch).
  float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  Vec3 deg = glm::degrees(Vec3{pitch, yaw, roll});
  // Snap values that are zero up to rounding so they read back as 0, not 359.99.
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(deg[i]) < 1e-4f) deg[i] = 0.0f;
    deg[i] = wrapDegrees(deg[i]);
    if (deg[i] > 359.9999f) deg[i] = 0.0f;
  }
  return deg;
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (!(len > 1e-6f)) return Quat{1, 0, 0, 0};
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any right axis.
    r = glm::cross(Vec3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{1, 0, 0}, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

float lerpAngle(float a, float b, float t) {
  float delta = wrapDegrees(b - a);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

Vec3 horizontalDirection(Vec3 v) {
  v.y = 0.0f;
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3{0.0f};
}

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace engine
