#pragma once
// One held on-screen control (accelerate, brake, left, right): while the
// pointer is down on it, it feeds `value` into `axis`. Hidden (its image
// disabled) or switched off, it feeds nothing.

#include <string>

#include "engine/scene/component.h"

namespace engine {

class HoldButton : public Component {
 public:
  static void describe(KindBuilder<HoldButton>& k);

  std::string axis = "Vertical";
  float value = 1.0f;

  bool held() const { return held_; }

 protected:
  void frameStep() override;
  void onDisabled() override { set(false); }

 private:
  void set(bool held);
  bool held_ = false;
};

}  // namespace engine
