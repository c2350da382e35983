#include "engine/kinds.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_agent.h"
#include "engine/controls/car_controller.h"
#include "engine/controls/hold_button.h"
#include "engine/controls/joystick.h"
#include "engine/controls/walk_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/view/camera.h"
#include "engine/view/mesh_renderer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

namespace engine {

Registry& Registry::global() {
  static Registry registry;
  return registry;
}

void registerEngineKinds(Registry& r) {
  if (r.find("AudioSource")) return;
  r.add<AudioSource>("AudioSource", &AudioSource::describe);
  r.add<BoxCollider>("BoxCollider", &BoxCollider::describe);
  r.add<SphereCollider>("SphereCollider", &SphereCollider::describe);
  r.add<CapsuleCollider>("CapsuleCollider", &CapsuleCollider::describe);
  r.add<GroundPlane>("GroundPlane", &GroundPlane::describe);
  r.add<Rigidbody>("Rigidbody", &Rigidbody::describe);
  r.add<Label>("Label", &Label::describe);
  r.add<Joystick>("Joystick", &Joystick::describe);
  r.add<HoldButton>("HoldButton", &HoldButton::describe);
  r.add<WalkController>("WalkController", &WalkController::describe);
  r.add<CarController>("CarController", &CarController::describe);
  r.add<Camera>("Camera", &Camera::describe);
  r.add<MeshRenderer>("MeshRenderer", &MeshRenderer::describe);
  r.add<RectTransform>("RectTransform", &RectTransform::describe);
  r.add<Canvas>("Canvas", &Canvas::describe);
  r.add<Image>("Image", &Image::describe);
  r.add<RawImage>("RawImage", &RawImage::describe);
  r.add<Button>("Button", &Button::describe);
  r.add<Tweener>("Tweener", &Tweener::describe);
  r.add<Animator>("Animator", &Animator::describe);
  r.add<NavAgent>("NavAgent", &NavAgent::describe);
}

}  // namespace engine
