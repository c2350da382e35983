#pragma once
// On a hit effect: each copy made for a landed kick removes itself once its
// burst is over, so a long fight does not pile up spent effects. The
// inactive original never starts and so stays.

#include "engine/scene/component.h"

namespace game {

class HitEffect : public engine::Component {
 public:
  static void describe(engine::KindBuilder<HitEffect>& k);

  float lifetime = 0.5f;  // seconds of scaled time from the copy's start

  void Expire();

 protected:
  void start() override;
};

}  // namespace game
