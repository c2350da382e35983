// Every test binary registers the engine's kinds before its tests run, as
// the app does before it makes its engine.
#include <gtest/gtest.h>

#include "engine/kinds.h"
#include "engine/scene/registry.h"

namespace {

class EngineKinds : public ::testing::Environment {
 public:
  void SetUp() override { engine::registerEngineKinds(engine::Registry::global()); }
};

[[maybe_unused]] ::testing::Environment* const kEngineKinds = ::testing::AddGlobalTestEnvironment(new EngineKinds);

}  // namespace
