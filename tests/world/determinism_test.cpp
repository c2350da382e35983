// The same input gives the same world: a fixed walk and drive through the
// sandbox, hashed (positions to the millimetre, active flags, prefs) and
// compared with a recorded value. Run twice in one process, so that a
// result that depends on slots left over from an earlier engine shows.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

#include "core/game_statics.h"
#include "core/kinds.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "world/kinds.h"

namespace {

// FNV-1a, 64 bits.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void text(const std::string& s) { bytes(s.data(), s.size() + 1); }
  void number(int64_t v) { bytes(&v, sizeof v); }
};

uint64_t playTheSandbox() {
  game::registerCoreKinds(engine::Registry::global());
  game::registerWorldKinds(engine::Registry::global());
  game::resetGameStatics();
  engine::Engine::Config quiet;
  quiet.echoLog = false;
  engine::Engine e{std::move(quiet)};
  EXPECT_TRUE(e.scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/tests/fixtures/sandbox/scenes/build.json").ok());
  EXPECT_TRUE(e.scenes().open("Sandbox").ok());
  auto find = [&](const char* name) -> engine::GameObject* {
    for (engine::GameObject* o : e.world().objects())
      if (o->name() == name) return o;
    ADD_FAILURE() << "no object named " << name;
    return nullptr;
  };
  e.runFor(0.5);
  e.input().setAxis("Vertical", 1.0f);
  e.runFor(2.0);
  e.input().setAxis("Horizontal", 1.0f);
  e.runFor(1.0);
  e.input().setAxis("Horizontal", 0.0f);
  if (engine::GameObject* get = find("GetInCar")) e.input().queueTap(get->id());
  e.runFor(0.5);
  e.input().setAxis("Horizontal", 0.4f);
  engine::GameObject* car = find("Car");
  const engine::Vec3 carStart = car ? car->transform().position() : engine::Vec3{0.0f};
  e.runFor(3.0);
  // The play went where it was meant to: into the car and off.
  if (engine::GameObject* player = find("Player")) { EXPECT_FALSE(player->activeSelf()); }
  if (car) { EXPECT_GT(glm::distance(car->transform().position(), carStart), 5.0f); }

  Hash h;
  for (const engine::GameObject* o : e.world().objects()) {
    h.text(o->name());
    h.number(o->activeSelf());
    const engine::Vec3 p = o->transform().position();
    for (int i = 0; i < 3; ++i) h.number(std::llround(p[i] * 1000.0f));
  }
  for (const auto& [key, value] : e.prefs().entries()) {
    h.text(key);
    if (const auto* i = std::get_if<int32_t>(&value)) h.number(*i);
    else h.text(std::get<std::string>(value));
  }
  return h.value;
}

TEST(DeterminismTest, TheSandboxPlaysTheSameEveryRun) {
  const uint64_t first = playTheSandbox();
  const uint64_t second = playTheSandbox();
  EXPECT_EQ(first, second) << "a second run in the same process went differently";
  // Recorded from a run; a change of behaviour changes it, on purpose or not.
  EXPECT_EQ(first, 0x310e64e4f54a65e5ull) << std::hex << "hash 0x" << first;
}

}  // namespace
