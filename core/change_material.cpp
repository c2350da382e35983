/*
 * Looks up the plane's renderer once at start, then gives it a random picture on each
 * changeTexture call.
 */
#include "core/change_material.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"

namespace game {

void ChangeMaterial::describe(engine::KindBuilder<ChangeMaterial>& k) {
  k.field("plane", &ChangeMaterial::plane)
      .field("texture", &ChangeMaterial::texture)
      .method("changeTexture", &ChangeMaterial::changeTexture);
}

void ChangeMaterial::start() {
  engine::GameObject* p = plane.get();
  // A missing plane leaves this null, and changeTexture then returns early.
  planrender = p ? p->getComponent<engine::MeshRenderer>() : nullptr;
}

void ChangeMaterial::changeTexture() {
  engine::MeshRenderer* r = planrender.get();
  if (texture.empty() || !r) return;
  // The upper bound has to be exclusive: three pictures give range(0, 3) and indices 0 to 2.
  rendertextindex = engine::Engine::current().random().range(0, static_cast<int32_t>(texture.size()));
  r->mainTexture = texture[static_cast<size_t>(rendertextindex)];
}

}  // namespace game
