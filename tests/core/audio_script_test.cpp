/*
 * Checks how AudioScript builds and drives its sound sources. Opening a scene wakes the component,
 * which adds six AudioSource components to its own object; the first tick runs start, which
 * publishes the static instance. The play methods then act on those sources. The tests read
 * playCount() for requests made and isPlaying() for sound actually running, two values that differ
 * when a clip is absent.
 */
#include "core/audio_script.h"

#include "core/static_variables.h"
#include "support/engine_fixture.h"

namespace {

using game::AudioScript;

class AudioScriptTest : public testing_support::EngineTest {
 protected:
  // `clips` is pasted after the kind, so it must be empty or begin with a comma. The `audio`
  // pointer belongs to this scene and must not be used after another one is opened.
  void open(const std::string& clips) {
    openScene(R"({"objects": [{"name": "Main Camera", "components": [{"kind": "AudioScript")" + clips + "}]}]}");
    audio = object("Main Camera").getComponent<AudioScript>();
  }
  static constexpr const char* kClips =
      R"(, "bgMusic": "music", "bgMusic1": "music_fight", "buttonClick": "click", "horn": "horn",
         "Roostercrow": "crow_loop", "RoosterCrow1": "crow")";
  AudioScript* audio = nullptr;
};

TEST_F(AudioScriptTest, WakeCreatesSixSourcesInOrderWithTheirSettings) {
  open(kClips);
  auto sources = object("Main Camera").getComponents<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 6u);
  struct Want {
    const char* clip;
    bool loop, playOnWake;
    float volume;
  } want[] = {{"music", true, true, 0.8f},    {"music_fight", true, true, 0.7f}, {"click", false, false, 1.0f},
              {"horn", false, false, 1.0f},    {"crow_loop", true, false, 1.0f}, {"crow", false, false, 1.0f}};
  // The sources are told apart by position alone, so the order of creation is part of what is
  // checked: index 0 is the background music and index 5 the single crow.
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sources[i]->clip, want[i].clip);
    EXPECT_EQ(sources[i]->loop, want[i].loop);
    EXPECT_EQ(sources[i]->playOnWake, want[i].playOnWake);
    EXPECT_FLOAT_EQ(sources[i]->volume, want[i].volume);
    EXPECT_EQ(sources[i]->playCount(), 0) << "nothing plays as the sources are made";
  }
  EXPECT_EQ(audio->bgMusicAudioSource.get(), sources[0]);
  EXPECT_EQ(audio->RoosterCrowClcikSource.get(), sources[5]);
}

TEST_F(AudioScriptTest, InstanceIsSetAtStartNotAtWake) {
  // The static may still hold a value from an earlier test, which would spoil the check that
  // waking leaves it unset.
  AudioScript::instance = nullptr;
  open(kClips);
  EXPECT_EQ(AudioScript::instance.get(), nullptr);
  ticks(1);
  EXPECT_EQ(AudioScript::instance.get(), audio);
  openScene(R"({"objects": []})");
  EXPECT_EQ(AudioScript::instance.get(), nullptr) << "a player of a scene that has gone reads as absent";
}

TEST_F(AudioScriptTest, MusicPlaysOnlyForMinusOneAndWithSoundOn) {
  open(kClips);
  struct Case {
    int arg;
    bool soundOn;
    int plays;
  } cases[] = {{-1, true, 1}, {-2, true, 0}, {0, true, 0}, {-1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    game::StaticVariables::soundsEnabled = c.soundOn;
    // Plays add up over the rows, so the difference is compared: the first row raises the count by
    // 1 and the last, with sound off, must add 0 to it.
    int before = audio->bgMusicAudioSource.get()->playCount();
    audio->playMusic(c.arg);
    EXPECT_EQ(audio->bgMusicAudioSource.get()->playCount() - before, c.plays);
    before = audio->bgMusicAudioSource1.get()->playCount();
    audio->playMusic1(c.arg);
    EXPECT_EQ(audio->bgMusicAudioSource1.get()->playCount() - before, c.plays);
  }
  // The flag is static, so leaving it false would silence the tests that follow in the same
  // process.
  game::StaticVariables::soundsEnabled = true;
}

TEST_F(AudioScriptTest, ClickRestartsAndHornLoopsUntilStopped) {
  open(kClips);
  audio->playButtonClickSound();
  ticks(1);
  audio->playButtonClickSound();
  // A second press one frame later counts as a new play; it is not swallowed by the first.
  EXPECT_EQ(audio->buttonClickSource.get()->playCount(), 2);
  EXPECT_TRUE(audio->buttonClickSource.get()->isPlaying());
  seconds(0.2);
  EXPECT_FALSE(audio->buttonClickSource.get()->isPlaying()) << "the click is 0.05 s long";

  audio->playHornClickSound();
  // The horn's source is created with loop off, so it is the play call that turns looping on and
  // keeps it sounding until the explicit stop.
  EXPECT_TRUE(audio->HornClickSource.get()->loop);
  seconds(5.0);  // far beyond the clip's half second
  EXPECT_TRUE(audio->HornClickSource.get()->isPlaying());
  audio->pStopHornClickSound();
  EXPECT_FALSE(audio->HornClickSource.get()->isPlaying());
}

TEST_F(AudioScriptTest, CrowsAndNoClips) {
  open("");  // no clips set: the six sources exist, playing is silent
  EXPECT_EQ(object("Main Camera").getComponents<engine::AudioSource>().size(), 6u);
  audio->RoosterCrowOnWin();
  audio->RoosterCrowOnWin1();
  audio->playHornClickSound();
  // The request is counted although there is no clip, hence 1 play with nothing running.
  EXPECT_EQ(audio->RoostercrowClickSource.get()->playCount(), 1);
  EXPECT_FALSE(audio->RoostercrowClickSource.get()->isPlaying());
  EXPECT_FALSE(audio->HornClickSource.get()->isPlaying());
  // Stopping a crow that never sounded must also be harmless.
  audio->RoosterCrowOffWin();
}

TEST_F(AudioScriptTest, MissingClipWritesOneErrorAndStaysSilent) {
  open(R"(, "buttonClick": "no_such_clip")");
  audio->playButtonClickSound();
  audio->playButtonClickSound();
  // Two presses give one line: the missing clip is reported once, not at every attempt.
  EXPECT_EQ(eng().log().countContaining("no_such_clip"), 1);
  EXPECT_FALSE(audio->buttonClickSource.get()->isPlaying());
}

TEST_F(AudioScriptTest, CharacterSelectionLoadsThatSceneInTheBackground) {
  openScene(R"({"objects": [{"name": "Main Camera", "components": [{"kind": "AudioScript"}]}]})",
            {{"CharacterSelection", "", R"({"objects": [{"name": "Chooser"}]})"}});
  object("Main Camera").getComponent<AudioScript>()->CharacterSelection();
  // The load is spread over kFramesToLoad frames; the two extra ones leave room for the request
  // and the switch of scenes.
  ticks(engine::BackgroundLoad::kFramesToLoad + 2);
  EXPECT_EQ(eng().scenes().activeName(), "CharacterSelection");
}

}  // namespace
