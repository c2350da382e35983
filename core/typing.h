#pragma once
// Typing a text into a label one character at a time, with a sound per
// character: the one routine the typed helpers and the level select share.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/label.h"

namespace game {

// The UTF-8 code points of a text, each as its own string; a stray byte
// counts as one character.
std::vector<std::string> utf8Characters(std::string_view text);

// For each character: plays `sound` from its start (none: silent), appends
// the character to the label's current text, waits a frame and then `pause`
// seconds of game time. A label that goes away ends the typing.
engine::Routine typeText(engine::Ref<engine::Label> label, engine::Ref<engine::AudioSource> sound, std::string message,
                         float pause);

}  // namespace game
