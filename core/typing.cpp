/*
 * Splits UTF-8 text into characters and feeds them to a label from a coroutine, which looks the
 * label and the sound up again for each character because either may go away between waits.
 */
#include "core/typing.h"

namespace game {

std::vector<std::string> utf8Characters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + n > text.size()) n = 1;
    // A bad continuation byte sets n to 1, which also ends this loop; the lead byte then stands
    // alone.
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

engine::Routine typeText(engine::Ref<engine::Label> label, engine::Ref<engine::AudioSource> sound, std::string message,
                         float pause) {
  for (const std::string& ch : utf8Characters(message)) {
    if (engine::AudioSource* s = sound.get()) s->play();
    engine::Label* l = label.get();
    if (!l) co_return;
    l->text += ch;
    co_await engine::nextFrame();
    co_await engine::waitSeconds(pause);
  }
}

}  // namespace game
