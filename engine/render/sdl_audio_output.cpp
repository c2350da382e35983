#include "engine/render/sdl_audio_output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/base/data_file.h"
#include "engine/scene/world.h"

namespace engine::render {

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::open(World& world) {
  if (auto s = openDevice(); !s) return Error{s.error()};
  return adopt(world);
}

Status SdlAudioOutput::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("no sound device: ") + SDL_GetError()};
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Error{"cannot open the sound device: " + why};
  }
  Mix_AllocateChannels(32);
  return success();
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::adopt(World& world) {
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(world));
}

SdlAudioOutput::SdlAudioOutput(World& world) : AudioOutput(world.assetDir()), world_(world) {}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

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
    c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
  if (!c && bytes && wavLengthOf(bytes.value()))
    world_.log().error("Sound clip '" + clip + "' cannot be decoded (" + Mix_GetError() + "); it stays silent.");
  chunks_[clip] = c;
  return c;
}

void SdlAudioOutput::applyVolume(int channel, float volume) const {
  Mix_Volume(channel, listenerEnabled() ? static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)) : 0);
}

void SdlAudioOutput::forget(ComponentId source) {
  for (auto it = channels_.begin(); it != channels_.end(); ++it)
    if (it->second.source == source) {
      int channel = it->first;
      channels_.erase(it);
      Mix_HaltChannel(channel);
      return;
    }
}

void SdlAudioOutput::play(ComponentId source, const std::string& clip, float volume, bool loop) {
  update();
  forget(source);
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    channel = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(channel * 2);
  }
  // The volume goes first, so the first samples are already at it.
  applyVolume(channel, volume);
  if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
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
  AudioOutput::setListenerEnabled(enabled);
  for (auto& [channel, p] : channels_) applyVolume(channel, p.volume);
}

void SdlAudioOutput::update() {
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (Mix_Playing(it->first)) {
      ++it;
      continue;
    }
    auto* source = dynamic_cast<AudioSource*>(world_.get(it->second.source));
    if (source && source->loop && Mix_PlayChannel(it->first, it->second.chunk, -1) >= 0) {
      it->second.mixerLoops = true;
      ++it;
      continue;
    }
    it = channels_.erase(it);
  }
}

void SdlAudioOutput::pause(bool paused) {
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

int SdlAudioOutput::channelOf(ComponentId source) const {
  for (const auto& [channel, p] : channels_)
    if (p.source == source) return channel;
  return -1;
}

}  // namespace engine::render
