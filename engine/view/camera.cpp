/*
 * Turns a camera's transform and lens fields into view and projection matrices, and picks the
 * camera that the window draws from.
 */
#include "engine/view/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/registry.h"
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
  // x right, y up, z forward is a left-handed frame: left-handed view and
  // projection keep +x on the right of the screen.
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projection(float aspect) const {
  if (orthographic) {
    // orthographicSize is half the height, so size 20 at aspect 1.5 spans -30 to 30 across and -20
    // to 20 up.
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  // The field of view is kept in degrees and glm takes radians; the NO variants map depth to -1 to
  // 1.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Camera* Camera::active(World& world) {
  Camera* best = nullptr;
  // The strict comparison lets the first camera found win among equal depths. A disabled camera or
  // one with a target image is passed over, so the result can be null.
  for (Camera* c : world.findAll<Camera>())
    if (c->isActiveAndEnabled() && !c->targetImage.get() && (!best || c->depth < best->depth)) best = c;
  return best;
}

}  // namespace engine
