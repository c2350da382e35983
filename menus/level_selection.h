#pragma once
// The level select of the main mode ("LevelSelection"): level buttons locked
// beyond the saved progress, a mission text typed a letter at a time, and
// "Gameplay" 8 seconds after level 1, 2 or 3 is picked.

#include <string>
#include <string_view>
#include <vector>

#include "core/audio_script.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class LevelSelection : public engine::Component {
 public:
  static void describe(engine::KindBuilder<LevelSelection>& k);
  static constexpr double kNextSceneDelay = 8.0;  // seconds after a pick
  // Mission texts of levels 1 to 5, as the game spells them.
  static const std::vector<std::string>& missionTexts();

  std::vector<engine::ObjectRef> Levels;   // in level order; child 0 is the lock
  std::vector<engine::ObjectRef> players;  // display models, by selectedBus
  std::string PreviousSeneName;
  engine::ObjectRef LoadingImg;
  engine::Ref<AudioScript> mAudioscript;
  engine::Ref<engine::Label> textt;
  float letterpause = 0.1f;  // seconds after each typed character
  engine::Ref<engine::AudioSource> audioo;
  std::string message;

  void LevelNumber(int32_t levelnumber);
  void SetLocks();
  void NextScene();
  void BackButton(const std::string& previousscene);

  // The UTF-8 code points of a text, each as its own string; a stray byte
  // counts as one character.
  static std::vector<std::string> characters(std::string_view text);

 protected:
  void start() override;

 private:
  engine::Routine TypeText();
  void typeMission(const std::string& text);
};

}  // namespace game
