#include "engine/view/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/world.h"
#include "engine/ui/raw_image.h"

namespace engine {

void Camera::describe(KindBuilder<Camera>& k) {
  k.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("clearColor", &Camera::clearColor)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("depth", &Camera::depth)
      .field("targetImage", &Camera::targetImage)
      .field("targetWidth", &Camera::targetWidth)
      .field("targetHeight", &Camera::targetHeight);
}

glm::mat4 Camera::view() const {
  const Transform& t = object().transform();
  Vec3 eye = t.position();
  // Our forward is +z; the look-at helper wants the point looked at.
  return glm::lookAtRH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projection(float aspect) const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoRH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Camera* Camera::active(World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.findAll<Camera>())
    if (c->isActiveAndEnabled() && !c->targetImage.get() && (!best || c->depth < best->depth)) best = c;
  return best;
}

}  // namespace engine
