/*
 * Plays clips through the SDL audio output on a real engine and asks SDL_mixer itself what its
 * channels are doing. The fixture opens the output for the engine's world, keeps a raw pointer for
 * inspection and hands ownership to the engine, so tests act on AudioSource components and read
 * the result through that pointer. Tests that depend on elapsed time must keep calling update. The
 * last test needs no engine and checks how a candidate mixer library is judged.
 */
#include "engine/render/sdl_audio_output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace engine::render {
namespace {

// The dummy driver plays in real time without a sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before open, because SDL reads the variable when its audio starts; the 1 replaces a
    // value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto out = SdlAudioOutput::open(engine.world());
    if (!out) GTEST_SKIP() << out.error();
    // Taken before the move below, which leaves `out` without the object.
    audio = out->get();
    engine.setAudioOutput(std::move(out.value()));
  }
  void TearDown() override { engine.setAudioOutput(std::make_unique<AudioOutput>(engine.assetDir())); }

  AudioSource& source(const std::string& clip, bool loop = false) {
    AudioSource* s = engine.world().createObject("Speaker").addComponent<AudioSource>();
    // With this off, the tests' own play() calls are what start a clip.
    s->playOnWake = false;
    s->clip = clip;
    s->loop = loop;
    return *s;
  }
  // Runs update for a while of real time, as the window does once a frame.
  void runFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      audio->update();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  static Engine::Config quiet() {
    Engine::Config c;
    c.echoLog = false;
    return c;
  }
  Engine engine{quiet()};
  SdlAudioOutput* audio = nullptr;
};

TEST_F(SdlAudioTest, PlaysStopsAndFollowsVolumeAndListener) {
  AudioSource& crow = source("crow");
  crow.volume = 0.5f;
  crow.play();
  const int channel = audio->channelOf(crow.id());
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  // A volume of -1 asks without changing anything. SDL_mixer's full volume is 128, so 0.5 gives 64
  // and 0.25 below gives 32.
  EXPECT_EQ(Mix_Volume(channel, -1), 64);

  crow.setVolume(0.25f);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  audio->setListenerEnabled(false);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  audio->setListenerEnabled(true);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);

  // Playing again restarts on one channel rather than piling up.
  crow.play();
  AudioSource& horn = source("horn");
  horn.play();
  EXPECT_NE(audio->channelOf(horn.id()), audio->channelOf(crow.id()));
  int playing = 0;
  // Allocating -1 channels only returns their number. Two plays of the crow and one of the horn
  // must count as 2, not 3.
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c) playing += Mix_Playing(c) ? 1 : 0;
  EXPECT_EQ(playing, 2);

  // Kept before stop(), since channelOf answers -1 afterwards and the channel could no longer be
  // checked.
  const int crowChannel = audio->channelOf(crow.id());
  crow.stop();
  EXPECT_EQ(audio->channelOf(crow.id()), -1);
  EXPECT_FALSE(Mix_Playing(crowChannel));
}

TEST_F(SdlAudioTest, AMissingClipStaysSilent) {
  AudioSource& s = source("no_such_clip");
  s.play();
  // The second play shows that the missing clip is logged once, not once per attempt.
  s.play();
  EXPECT_EQ(audio->channelOf(s.id()), -1);
  EXPECT_EQ(engine.log().countContaining("no_such_clip"), 1);
}

// The click lasts 0.05 s; the horn's case switches its loop on after play.
TEST_F(SdlAudioTest, ALoopSwitchedOnAfterPlayKeepsTheChannel) {
  struct Case {
    const char* name;
    bool loopAtPlay, loopLater;
    bool stillPlaying;
  } cases[] = {
      {"one shot ends", false, false, false},
      {"loop switched on later keeps going", false, true, true},
      {"loop from the start", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& s = source("click", c.loopAtPlay);
    s.play();
    ASSERT_GE(audio->channelOf(s.id()), 0);
    s.loop = c.loopLater;
    // Eight times the click's length, so a one-shot has surely ended and its channel should be
    // given up.
    runFor(std::chrono::milliseconds(400));
    EXPECT_EQ(audio->channelOf(s.id()) >= 0, c.stillPlaying);
    if (c.stillPlaying) {
      runFor(std::chrono::milliseconds(200));
      EXPECT_TRUE(Mix_Playing(audio->channelOf(s.id())));
    }
    s.stop();
  }
}

// The mixer is opened with the sound device, not linked: only SDL_mixer
// itself is taken, and anything else turns the sound off saying why.
TEST(SdlAudioMixer, OnlySdlMixerItselfIsTakenForTheMixer) {
  struct Case {
    const char* library;
    const char* says;  // empty: taken
  };
  const Case cases[] = {
      {SdlAudioOutput::kMixerLibrary, ""},
      {"libno-such-mixer.so.0", "SDL_mixer cannot be loaded (libno-such-mixer.so.0"},
      {"libm.so.6", "libm.so.6 is not SDL_mixer (no Mix_OpenAudio)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    Status s = SdlAudioOutput::checkMixerLibrary(c.library);
    if (*c.says == '\0') {
      EXPECT_TRUE(s) << s.error();
      continue;
    }
    ASSERT_FALSE(s);
    // Only a part of the message is compared, because the loader's own wording after the library
    // name varies between systems.
    EXPECT_NE(s.error().find(c.says), std::string::npos) << s.error();
  }
}

}  // namespace
}  // namespace engine::render
