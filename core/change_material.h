#pragma once
// Puts a random picture of its list on a plane's own material copy when a
// button asks.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/view/mesh_renderer.h"

namespace game {

class ChangeMaterial : public engine::Component {
 public:
  static void describe(engine::KindBuilder<ChangeMaterial>& k);

  engine::ObjectRef plane;
  std::vector<std::string> texture;  // pictures under assets/pictures
  engine::Ref<engine::MeshRenderer> planrender;
  int32_t rendertextindex = 0;  // the picture last chosen

  void changeTexture();

 protected:
  void start() override;
};

}  // namespace game
