/*
 * Takes the text a label holds at start, empties the label and hands the text to the typing
 * routine.
 */
#include "core/typingtext.h"

#include "core/typing.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"

namespace game {

void Typingtext::describe(engine::KindBuilder<Typingtext>& k) {
  k.field("letterpause", &Typingtext::letterpause).field("audioo", &Typingtext::audioo);
}

void Typingtext::start() {
  textcomp = object().getComponent<engine::Label>();
  engine::Label* label = textcomp.get();
  if (!label) {
    engine::Engine::current().log().error("Typingtext on \"" + object().name() + "\": no label on the object; nothing typed.");
    return;
  }
  // Copied before the clear below, or the routine would have nothing to type.
  message = label->text;
  label->text.clear();
  startRoutine(typeText(textcomp, audioo, message, letterpause));
}

}  // namespace game
