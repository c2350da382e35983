#pragma once
// A camera: where the world is seen from. The window draws the world from
// the active camera (the enabled one without a target image that has the
// lowest depth); a camera with a target image draws into that raw image
// instead (the minimap), at the image's own size.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class RawImage;
class World;

class Camera : public Component {
 public:
  static void describe(KindBuilder<Camera>& k);

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Vec4 clearColor{0.49f, 0.78f, 0.89f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 20.0f;  // half the view's height in world units
  int32_t depth = 0;
  Ref<RawImage> targetImage;
  int32_t targetWidth = 256, targetHeight = 256;  // pixels of the target image

  // View and projection for an aspect ratio (width / height).
  glm::mat4 view() const;
  glm::mat4 projection(float aspect) const;

  // The camera the screen shows, or null.
  static Camera* active(World& world);
};

}  // namespace engine
