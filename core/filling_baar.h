#pragma once
// A loading bar: loads, in the background, the scene that belongs to the
// build index of the scene it sits in, shows the progress on a fill image and
// lets the new scene in once the held load reads exactly 0.9.

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"

namespace game {

class FillingBaar : public engine::Component {
 public:
  static void describe(engine::KindBuilder<FillingBaar>& k);

  engine::Ref<engine::Image> LoadingBar;

  // The scene a bar in the scene of this build index loads, or null.
  static const char* targetFor(int buildIndex);
  const std::shared_ptr<engine::BackgroundLoad>& load() const { return async; }

 protected:
  void start() override;
  void frameStep() override;

 private:
  engine::Routine begin();
  std::shared_ptr<engine::BackgroundLoad> async;
};

}  // namespace game
