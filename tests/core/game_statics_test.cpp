/*
 * Moves the static fields and one static component reference away from their launch state, then
 * expects a single reset call to bring them back.
 */
#include "core/game_statics.h"

#include "core/audio_script.h"
#include "core/static_variables.h"
#include "support/engine_fixture.h"

namespace {

using game::StaticVariables;

class GameStaticsTest : public testing_support::EngineTest {};

TEST_F(GameStaticsTest, ResetPutsEveryFieldAndInstanceBackToLaunch) {
  for (const auto& f : StaticVariables::fields()) {
    // Adding 5 or inverting the flag guarantees a value unlike the launch one, so a field the
    // reset skips fails below under its name.
    if (f.number) *f.number = f.launch + 5;
    else *f.flag = f.launch == 0;
  }
  engine::GameObject& o = world().createObject("Sound");
  o.setActive(false);  // no hooks: the reference alone is under test
  game::AudioScript::instance = o.addComponent<game::AudioScript>();

  game::resetGameStatics();
  for (const auto& f : StaticVariables::fields()) {
    if (f.number) EXPECT_EQ(*f.number, f.launch) << f.name;
    else EXPECT_EQ(*f.flag, f.launch != 0) << f.name;
  }
  EXPECT_EQ(game::AudioScript::instance.get(), nullptr);
}

}  // namespace
