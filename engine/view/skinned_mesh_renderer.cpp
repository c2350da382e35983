/*
 * Copies one material name onto the mesh renderers found at the bones paths; setMaterial and wake
 * both end in apply, which does the copying.
 */
#include "engine/view/skinned_mesh_renderer.h"

#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/view/mesh_renderer.h"

namespace engine {

void SkinnedMeshRenderer::describe(KindBuilder<SkinnedMeshRenderer>& k) {
  k.field("bones", &SkinnedMeshRenderer::bones).property("material", &SkinnedMeshRenderer::setMaterial);
}

void SkinnedMeshRenderer::setMaterial(std::string name) {
  material_ = std::move(name);
  apply();
}

void SkinnedMeshRenderer::wake() {
  awake_ = true;
  apply();
}

void SkinnedMeshRenderer::apply() {
  // Scene data sets the material before the parts exist; wake applies it.
  if (!awake_) return;
  for (const std::string& path : bones) {
    // Paths are resolved anew on each call, so a part replaced since gets the material at the next
    // setMaterial. A missing part costs an error line and the others are still done.
    GameObject* part = object().descendant(path);
    MeshRenderer* mesh = part ? part->getComponent<MeshRenderer>() : nullptr;
    if (mesh) mesh->material = material_;
    else object().world().log().error("SkinnedMeshRenderer on '" + object().name() + "': no mesh at '" + path + "'.");
  }
}

}  // namespace engine
