#pragma once
// Sound through SDL_mixer: one mixer channel per playing source, clips read
// once and kept. A source whose loop is switched on while it plays (the
// horn) goes on looping: channels started without a loop are checked once
// a frame (update), and one that has ended starts again if its source now
// loops. Clips started looping loop in the mixer itself, without a gap.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/base/result.h"

struct Mix_Chunk;

namespace engine {

class World;

namespace render {

class SdlAudioOutput : public AudioOutput {
 public:
  // Opens the sound device; the error says why there is none.
  static Result<std::unique_ptr<SdlAudioOutput>> open(World& world);
  // The same in two halves: probing for a device can take a tenth of a
  // second (and longer where there is none), so the window runs openDevice
  // on a thread of its own and then, on the main thread, adopts it.
  static Status openDevice();
  static std::unique_ptr<SdlAudioOutput> adopt(World& world);  // after openDevice succeeded
  // openDevice opens SDL_mixer too, on its thread: the mixer pulls in a
  // dozen libraries of its own (MIDI, module and codec players) that the
  // start need not wait for. Opens `library` as the mixer would be opened
  // and says what is wrong with it.
  static Status checkMixerLibrary(const std::string& library);
  static constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";  // SDL_mixer 2's stable name
  ~SdlAudioOutput() override;

  void play(ComponentId source, const std::string& clip, float volume, bool loop) override;
  void stop(ComponentId source) override;
  void setVolume(ComponentId source, float volume) override;
  void setListenerEnabled(bool enabled) override;

  // Restarts ended channels whose source loops now, and lets the others go.
  void update();
  // Holds every channel (an ad shows) or lets them go on.
  void pause(bool paused);

  // The mixer channel playing the source, or -1.
  int channelOf(ComponentId source) const;

 private:
  struct Playing {
    ComponentId source;
    Mix_Chunk* chunk = nullptr;
    float volume = 1.0f;
    bool mixerLoops = false;
  };
  explicit SdlAudioOutput(World& world);
  Mix_Chunk* chunk(const std::string& clip);
  void applyVolume(int channel, float volume) const;
  void forget(ComponentId source);

  World& world_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, Playing> channels_;
};

}  // namespace render
}  // namespace engine
