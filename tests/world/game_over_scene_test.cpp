// The shipped result scene, opened through the build list as the game does.

#include <functional>
#include <set>
#include <utility>

#include "core/ads_manager.h"
#include "core/audio_script.h"
#include "core/static_variables.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/engine_fixture.h"
#include "world/cut_scene_win_game.h"
#include "world/game_over_script.h"
#include "world/kinds.h"
#include "menus/kinds.h"

namespace {

using game::CutSceneWinGame;
using game::GameOverScript;

// Fixture for the scene file as shipped: SetUp loads the build list and open() enters "GameOver"
// by name. A test that needs a win or a loss stores its keys and level before open(), because the
// script reads them when it starts.
class GameOverSceneTest : public testing_support::EngineTest {
 protected:
  // The kinds are registered in the constructor because it runs before SetUp, so they are known by
  // the time the build list and its scenes are loaded.
  GameOverSceneTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerMenuKinds(engine::Registry::global());  // home leads to the start screen
  }
  void SetUp() override {
    auto s = eng().scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json");
    ASSERT_TRUE(s.ok()) << s.error();
  }
  void open() {
    auto s = eng().scenes().open("GameOver");
    ASSERT_TRUE(s.ok()) << s.error();
    // The script's start runs within this tick, so the checks that follow see the state after it,
    // not the bare scene file.
    ticks(1);
    script = GameOverScript::instance.get();
    ASSERT_NE(script, nullptr);
  }
  void expectNoErrors() {
    for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
  // Every object of the scene, inactive ones too.
  void forEachObject(const std::function<void(engine::GameObject&)>& fn) {
    for (engine::GameObject* o : world().objects()) fn(*o);
  }
  // Gives null when no object has the name. If several share it, the last one decides, even when
  // it has no Button and an earlier one had.
  engine::Button* buttonNamed(const std::string& name) {
    engine::Button* found = nullptr;
    forEachObject([&](engine::GameObject& o) {
      if (o.name() == name) found = o.getComponent<engine::Button>();
    });
    return found;
  }

  GameOverScript* script = nullptr;
};

TEST_F(GameOverSceneTest, OpensWithEveryObjectTheCodeNeeds) {
  open();
  expectNoErrors();
  engine::GameObject* cam = world().find("Main Camera");
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->getComponent<GameOverScript>(), script);
  EXPECT_EQ(script->mAudioScript.get(), cam->getComponent<game::AudioScript>());

  // Pointers to the reference fields are looped over, so nothing is copied; one unset field stops
  // the test here, before the lines below dereference it.
  for (const auto* ref : {&script->LevelFail, &script->achievement, &script->cutSceneWin, &script->LevelSuccess,
                          &script->starone, &script->startwo, &script->starthree, &script->loading})
    ASSERT_NE(ref->get(), nullptr);
  ASSERT_NE(script->_counter.get(), nullptr);
  ASSERT_NE(script->Earning.get(), nullptr);
  ASSERT_NE(script->Achievement.get(), nullptr);
  ASSERT_NE(script->watchad.get(), nullptr);
  EXPECT_EQ(script->_counter.get()->score.get(), script->Earning.get()) << "the counter counts on the coin label";
  auto* counterSound = script->_counter.get()->object().getComponent<engine::AudioSource>();
  ASSERT_NE(counterSound, nullptr);
  EXPECT_EQ(counterSound->clip, "click");
  EXPECT_FALSE(counterSound->playOnWake);
  // The win picks a text by index, from 0 up to 11 depending on the level, so a shorter list would
  // leave some level without its entry.
  ASSERT_EQ(script->achievementstring.size(), 12u);
  for (const auto& text : script->achievementstring) EXPECT_FALSE(text.empty());

  auto* cut = script->cutSceneWin.get()->getComponent<CutSceneWinGame>();
  ASSERT_NE(cut, nullptr);
  ASSERT_NE(cut->SkipButtonCutScene.get(), nullptr);
  ASSERT_NE(cut->Controls.get(), nullptr);

  // The starting state the result start builds on.
  EXPECT_FALSE(script->cutSceneWin.get()->activeSelf());
  EXPECT_FALSE(script->loading.get()->activeSelf());
  EXPECT_FALSE(script->achievement.get()->activeSelf());
  for (const auto* star : {&script->starone, &script->startwo, &script->starthree}) EXPECT_FALSE(star->get()->activeSelf());
  // Both result panels stay active and are hidden by a zero scale; showing one means growing it to
  // 1, so another starting scale would show it too early.
  EXPECT_EQ(script->LevelFail.get()->transform().localScale(), engine::Vec3(0.0f));
  EXPECT_EQ(script->LevelSuccess.get()->transform().localScale(), engine::Vec3(0.0f));

  // Buttons: where each lives and what it calls.
  struct Binding {
    const char* button;
    engine::Component* target;
    const char* method;
    // Expected direct parent of the button; null means that the parent is not checked.
    engine::GameObject* under;
  } bindings[] = {
      {"NextButton", script, "Next", cut->Controls.get()},
      {"RestartButton", script, "Restart", cut->Controls.get()},
      {"HomeButton", script, "HomeButton", cut->Controls.get()},
      {"WatchAdButton", script, "WatchAd", nullptr},
      {"SkipButton", cut, "RewardedShow", script->cutSceneWin.get()},
  };
  for (const Binding& b : bindings) {
    SCOPED_TRACE(b.button);
    engine::Button* button = buttonNamed(b.button);
    ASSERT_NE(button, nullptr);
    // Exactly one binding, since a second one would run another action on the same click.
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].target.get(), b.target);
    ASSERT_NE(button->onClick[0].method, nullptr);
    EXPECT_EQ(button->onClick[0].method->name, b.method);
    if (b.under) {
      EXPECT_EQ(button->object().parent(), b.under);
    }
  }
  // The scripts hide and show these buttons through their own fields, so each field must refer to
  // the very object that the player clicks.
  EXPECT_EQ(buttonNamed("WatchAdButton"), script->watchad.get());
  EXPECT_EQ(&buttonNamed("SkipButton")->object(), cut->SkipButtonCutScene.get());

  forEachObject([](engine::GameObject& o) {
    if (auto* l = o.getComponent<engine::Label>()) {
      EXPECT_GE(l->fontSize, 28.0f) << o.name() << " is too small to read";
    }
  });
}

TEST_F(GameOverSceneTest, WinPlaysThroughAndHomeLeaves) {
  prefs().setInt("LevelSuccess", 1);
  game::StaticVariables::LevelCounter = 4;
  open();
  EXPECT_TRUE(script->cutSceneWin.get()->activeSelf());
  // The controls are switched off while the cut-scene plays, so the lookup by name must come back
  // empty.
  EXPECT_FALSE(world().find("Controls"));
  ASSERT_TRUE(buttonNamed("SkipButton")->click()) << "no ad wrapper here: the skip does nothing";
  // At 60 ticks a second, 900 ticks play the fifteen-second cut-scene to its end and 31 more let
  // the half-second coin count and the panel's growth finish.
  ticks(15 * 60 + 31);
  EXPECT_TRUE(script->winProcessed());
  EXPECT_EQ(script->LevelSuccess.get()->transform().localScale(), engine::Vec3(1.0f));
  EXPECT_EQ(script->Achievement.get()->text, script->achievementstring[0]);
  // Level 4 without a stored bet earns the plain 500, here on top of a total of zero.
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 500);
  EXPECT_EQ(script->Earning.get()->text, " 500");
  ASSERT_TRUE(buttonNamed("HomeButton")->click());
  ticks(1);
  EXPECT_EQ(eng().scenes().activeName(), "StartScene");
  expectNoErrors();
}

TEST_F(GameOverSceneTest, LossShowsTheFailPanelAndTheControlsAtOnce) {
  // A stored 2 is the time-up loss; it starts no cut-scene, so half a second is enough for the
  // panel to reach full size.
  prefs().setInt("TimesUp", 2);
  open();
  ticks(31);
  EXPECT_EQ(script->LevelFail.get()->transform().localScale(), engine::Vec3(1.0f));
  EXPECT_NE(world().find("Controls"), nullptr);
  EXPECT_NE(world().find("NextButton"), nullptr);
  EXPECT_FALSE(script->cutSceneWin.get()->activeSelf());
  expectNoErrors();
}

}  // namespace
