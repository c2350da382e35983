/*
 * Enters the engine's component types in a registry, each under a text name that is given by hand
 * beside the type. Renaming a class therefore leaves its registered name as it was until the
 * string is changed too.
 */
#include "engine/kinds.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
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
#include "engine/view/skinned_mesh_renderer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/video_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

namespace engine {

void registerEngineKinds(Registry& r) {
  // One name stands for the whole list: a second call on the same registry finds it and adds
  // nothing. A registry that already holds "AudioSource" from elsewhere would get none of the
  // kinds below.
  if (r.find("AudioSource")) return;
  // A new kind needs its header included above and its own line in this list.
  r.add<AudioSource>("AudioSource");
  r.add<AudioListener>("AudioListener");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<GroundPlane>("GroundPlane");
  r.add<Rigidbody>("Rigidbody");
  r.add<Label>("Label");
  r.add<Joystick>("Joystick");
  r.add<HoldButton>("HoldButton");
  r.add<WalkController>("WalkController");
  r.add<CarController>("CarController");
  r.add<Camera>("Camera");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  r.add<RectTransform>("RectTransform");
  r.add<Canvas>("Canvas");
  r.add<Image>("Image");
  r.add<RawImage>("RawImage");
  r.add<VideoPlayer>("VideoPlayer");
  r.add<Button>("Button");
  r.add<Tweener>("Tweener");
  r.add<Animator>("Animator");
  r.add<NavAgent>("NavAgent");
}

}  // namespace engine
