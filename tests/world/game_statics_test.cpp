/*
 * Gives four singleton references and the countdown values that differ from launch, calls
 * resetGameStatics once, and expects null and zero. The references point at components in the
 * test's own world, so a null afterwards comes from the reset and not from a destroyed object.
 */
#include "core/game_statics.h"

#include "engine/scene/registry.h"
#include "menus/kinds.h"
#include "menus/main_menu.h"
#include "support/engine_fixture.h"
#include "world/game_over_script.h"
#include "world/kinds.h"
#include "world/main_script.h"
#include "world/map_canvas_controller.h"
#include "world/player.h"

namespace {

// Each folder's statics go back to launch with the one reset, not only the core's.
class GameStaticsTest : public testing_support::EngineTest {
 protected:
  GameStaticsTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerMenuKinds(engine::Registry::global());
  }
  // A component that never wakes: only the reference is under test.
  template <typename T>
  T* dormant() {
    // The object is switched off before the component is added; in the other order the component
    // would wake and its own code could touch the statics under test.
    engine::GameObject& o = world().createObject("Dormant");
    o.setActive(false);
    return o.addComponent<T>();
  }
};

TEST_F(GameStaticsTest, ResetClearsTheSingletonsAndTheCountdownOfEveryFolder) {
  game::Player::instance = dormant<game::Player>();
  game::MapCanvasController::_instance = dormant<game::MapCanvasController>();
  game::GameOverScript::instance = dormant<game::GameOverScript>();
  game::MainMenu::instance = dormant<game::MainMenu>();
  // Any value but zero will do, since zero is what the reset must restore.
  game::MainScript::targetTime = 42.0f;

  game::resetGameStatics();
  EXPECT_EQ(game::Player::instance.get(), nullptr);
  EXPECT_EQ(game::MapCanvasController::_instance.get(), nullptr);
  EXPECT_EQ(game::GameOverScript::instance.get(), nullptr);
  EXPECT_EQ(game::MainMenu::instance.get(), nullptr);
  EXPECT_EQ(game::MainScript::targetTime, 0.0f);
}

}  // namespace
