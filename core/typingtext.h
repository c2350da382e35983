#pragma once
// Types the text of the label on its own object once, a character at a
// time with a sound, when it starts.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class Typingtext : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Typingtext>& k);

  float letterpause = 0.1f;  // seconds after each character
  engine::Ref<engine::AudioSource> audioo;
  std::string message;
  engine::Ref<engine::Label> textcomp;

 protected:
  void start() override;
};

}  // namespace game
