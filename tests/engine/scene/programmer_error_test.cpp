// The programmer errors that abort with a sentence rather than run on: the
// sentence must say what was wrong and how to put it right.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/support/spy.h"

namespace {

class NeverRegistered : public engine::Component {};

TEST(ProgrammerErrorDeathTest, AKindNeverRegisteredAbortsNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::Engine e{enginetest::quietConfig()};
  engine::GameObject& o = e.world().createObject("Holder");
  EXPECT_DEATH(o.addComponent<NeverRegistered>(), "NeverRegistered.*never registered.*kind list");
}

TEST(ProgrammerErrorDeathTest, NoEngineRunningAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(engine::Engine::currentOrNull(), nullptr);
  EXPECT_DEATH(engine::Engine::current(), "no engine running; create an Engine first");
}

TEST(ProgrammerErrorDeathTest, ASystemNobodyLentAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::World bare;
  EXPECT_DEATH(bare.use<engine::Input>(), "Input.*was lent to this world");
}

}  // namespace
