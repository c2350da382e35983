/*
 * Plays clips on SDL_mixer channels, calling the mixer through function pointers taken from a
 * library opened at run time. The device must be opened before an output is adopted, as the
 * methods reach the mixer through one shared, once-loaded table. Clips are cached by name, and a
 * map from channel to source records what was started where. That map is brought up to date by the
 * per-frame update and before a new clip starts, so an entry can outlive its sound for a while.
 */
#include "engine/render/sdl_audio_output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <cassert>
#include <cmath>
#include <type_traits>

#include "engine/audio/audio_source.h"
#include "engine/base/data_file.h"
#include "engine/scene/world.h"

namespace engine::render {

namespace {

// SDL_mixer's functions that the output calls, looked up by name once the
// library is open.
#define MIXER_FUNCTIONS(X)                                                                    \
  X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(GroupAvailable) X(LoadWAV_RW) X(FreeChunk) \
  X(PlayChannelTimed) X(HaltChannel) X(Volume) X(Playing) X(Pause) X(Resume)

// One field per listed function, its type taken from the SDL_mixer header, so adding a name to the
// list adds both the field and its lookup.
struct Mixer {
  void* library = nullptr;  // the dlopen handle
#define MIXER_FIELD(name) decltype(&Mix_##name) name = nullptr;
  MIXER_FUNCTIONS(MIXER_FIELD)
#undef MIXER_FIELD
};

Result<Mixer> loadMixer(const std::string& library) {
  void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    return Error{"SDL_mixer cannot be loaded (" + std::string(why ? why : library) + ")"};
  }
  Mixer m;
  m.library = lib;
  const char* missing = nullptr;
  auto take = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
    // Keeps the first name not found, which is the one the error reports.
    if (!fn && !missing) missing = name;
  };
#define MIXER_TAKE(name) take(m.name, "Mix_" #name);
  MIXER_FUNCTIONS(MIXER_TAKE)
#undef MIXER_TAKE
  if (missing) {
    dlclose(lib);
    return Error{library + " is not SDL_mixer (no " + missing + ")"};
  }
  return m;  // stays open for the run
}

// Opened on the first call, once a run.
const Result<Mixer>& mixer() {
  // A function-local static is initialised once even with several threads calling. A failed load
  // is kept as well, so it is not tried again.
  static const Result<Mixer> m = loadMixer(SdlAudioOutput::kMixerLibrary);
  return m;
}

// An output exists only once openDevice has opened the mixer.
const Mixer& mix() {
  const Result<Mixer>& m = mixer();
  assert(m.ok() && "SDL_mixer is used before SdlAudioOutput::openDevice opened it.");
  return m.value();
}

int playChannel(int channel, Mix_Chunk* chunk, int loops) { return mix().PlayChannelTimed(channel, chunk, loops, -1); }

}  // namespace

Status SdlAudioOutput::checkMixerLibrary(const std::string& library) {
  auto m = loadMixer(library);
  if (!m) return Error{m.error()};
  // dlopen counts its handles, so this close does not unload a library the run's mixer has open.
  dlclose(m->library);  // only checked: the run's mixer opens its own
  return success();
}

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::open(World& world) {
  if (auto s = openDevice(); !s) return Error{s.error()};
  return adopt(world);
}

Status SdlAudioOutput::openDevice() {
  if (const Result<Mixer>& m = mixer(); !m) return Error{m.error()};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("no sound device: ") + SDL_GetError()};
  if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Copied before the shutdown below, which could overwrite SDL's error text.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Error{"cannot open the sound device: " + why};
  }
  mix().AllocateChannels(32);
  return success();
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::adopt(World& world) {
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(world));
}

SdlAudioOutput::SdlAudioOutput(World& world) : AudioOutput(world.assetDir()), world_(world) {}

// Channels are halted before their chunks are freed, and chunks are freed while the mixer is still
// open.
SdlAudioOutput::~SdlAudioOutput() {
  const Mixer& m = mix();
  m.HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) m.FreeChunk(c);
  m.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null for a clip that cannot be played. The null is cached too, so the file is read, and
// an error logged, at most once per name.
Mix_Chunk* SdlAudioOutput::chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  // Read through the checks every data file passes; a missing or refused
  // file was reported by the base already.
  auto path = clipPath(clip);
  auto bytes = path ? readDataFile(path.value()) : Result<std::string>(Error{path.error()});
  Mix_Chunk* c = nullptr;
  if (bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    c = rw ? mix().LoadWAV_RW(rw, 1) : nullptr;
  }
  if (!c && bytes && wavLengthOf(bytes.value()))
    world_.log().error("Sound clip '" + clip + "' cannot be decoded (" + Mix_GetError() + "); it stays silent.");
  chunks_[clip] = c;
  return c;
}

// Scales 0 to 1 onto the mixer's 0 to 128: 0.5 becomes 64. With the listener off the channel gets
// 0, while the volume kept in the map is untouched and can be restored later.
void SdlAudioOutput::applyVolume(int channel, float volume) const {
  mix().Volume(channel, listenerEnabled() ? static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)) : 0);
}

// Stops at the first match, which is enough because play forgets a source before giving it a new
// channel.
void SdlAudioOutput::forget(ComponentId source) {
  for (auto it = channels_.begin(); it != channels_.end(); ++it)
    if (it->second.source == source) {
      int channel = it->first;
      channels_.erase(it);
      mix().HaltChannel(channel);
      return;
    }
}

void SdlAudioOutput::play(ComponentId source, const std::string& clip, float volume, bool loop) {
  // Runs before a free channel is looked for: an ended source that now loops is restarted on its
  // own channel here, so that channel is not handed to the new clip.
  update();
  forget(source);
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  int channel = mix().GroupAvailable(-1);
  // With every channel busy, the count is read (-1 changes nothing) and doubled. If it was 32,
  // channels 32 to 63 are new and the clip takes 32, the old count being the first new index.
  if (channel < 0) {
    channel = mix().AllocateChannels(-1);
    mix().AllocateChannels(channel * 2);
  }
  // The volume goes first, so the first samples are already at it.
  applyVolume(channel, volume);
  if (playChannel(channel, c, loop ? -1 : 0) < 0) {
    world_.log().error("Sound clip '" + clip + "' cannot play: " + Mix_GetError());
    return;
  }
  channels_[channel] = {source, c, volume, loop};
}

void SdlAudioOutput::stop(ComponentId source) { forget(source); }

void SdlAudioOutput::setVolume(ComponentId source, float volume) {
  for (auto& [channel, p] : channels_)
    if (p.source == source) {
      p.volume = volume;
      applyVolume(channel, volume);
    }
}

void SdlAudioOutput::setListenerEnabled(bool enabled) {
  // The base must change first, since applyVolume reads the listener state from it.
  AudioOutput::setListenerEnabled(enabled);
  for (auto& [channel, p] : channels_) applyVolume(channel, p.volume);
}

void SdlAudioOutput::update() {
  for (auto it = channels_.begin(); it != channels_.end();) {
    // A paused channel still counts as playing, so a pause does not make its entry look ended.
    if (mix().Playing(it->first)) {
      ++it;
      continue;
    }
    // The source is looked up by id each time, so one that is gone, or is no longer an
    // AudioSource, gives null and its entry is dropped.
    auto* source = dynamic_cast<AudioSource*>(world_.get(it->second.source));
    if (source && source->loop && playChannel(it->first, it->second.chunk, -1) >= 0) {
      it->second.mixerLoops = true;
      ++it;
      continue;
    }
    it = channels_.erase(it);
  }
}

void SdlAudioOutput::pause(bool paused) {
  if (paused) mix().Pause(-1);
  else mix().Resume(-1);
}

// A source whose clip has just ended still reports its channel until the next update removes the
// entry.
int SdlAudioOutput::channelOf(ComponentId source) const {
  for (const auto& [channel, p] : channels_)
    if (p.source == source) return channel;
  return -1;
}

}  // namespace engine::render
