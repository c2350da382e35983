#pragma once
// A character's skin: one material worn by several of its parts at once.
// The parts are the object's descendants named by `bones` (paths of child
// names, as animators name them), each drawn by its own MeshRenderer; the
// skin writes its material onto them when it wakes and whenever it is set,
// so swapping the skin recolours the whole character.
//
// An empty material is none: the parts draw plain white.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class SkinnedMeshRenderer : public Component {
 public:
  static void describe(KindBuilder<SkinnedMeshRenderer>& k);

  std::vector<std::string> bones;

  const std::string& material() const { return material_; }
  void setMaterial(std::string name);

 protected:
  void wake() override;

 private:
  void apply();
  std::string material_;
  bool awake_ = false;
};

}  // namespace engine
