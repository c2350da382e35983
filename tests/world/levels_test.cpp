/*
 * Opens a small scene in which a Levels component picks one of several listed objects by the
 * stored integer "v", and checks which objects end up active. The preference has to be written
 * before the scene opens, because the choice is made as the component wakes and no frame is run
 * afterwards. The log is read along with the objects, since a successful choice writes a line.
 */
#include "world/levels.h"

#include <optional>

#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"

namespace {

using game::Levels;

class LevelsTest : public testing_support::EngineTest {
 protected:
  LevelsTest() { game::registerWorldKinds(engine::Registry::global()); }
  // The argument is pasted as it stands into a JSON array, so callers supply the quotes and
  // commas. B starts inactive, which lets a test see a model being switched on as well as off.
  void open(const std::string& players) {
    openScene(R"({"objects": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C"},
                              {"name": "Vehicles", "components": [{"kind": "Levels", "players": [)" + players + "]}]}]}");
  }
  bool on(const std::string& name) { return object(name).activeSelf(); }
};

TEST_F(LevelsTest, StoredVehicleChoosesTheModelWhenItWakes) {
  struct Case {
    std::optional<int32_t> v;  // empty: never stored, which reads as 0
    const char* chosen;
  } cases[] = {{std::nullopt, "A"}, {0, "A"}, {1, "B"}, {2, "C"}, {3, nullptr}, {5, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v ? std::to_string(*c.v) : "not stored");
    prefs().deleteAll();
    // The log gathers lines across scenes, so it is emptied to make the exact counts below belong
    // to this case alone.
    eng().log().clear();
    if (c.v) prefs().setInt("v", *c.v);
    open(R"("A", "B", "C")");
    const std::string names[] = {"A", "B", "C"};
    // With no chosen model the left side is false for each name, so an index outside the list must
    // leave all three switched off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(on(names[i]), c.chosen && names[i] == c.chosen) << names[i];
    Levels* levels = object("Vehicles").getComponent<Levels>();
    if (c.chosen) {
      EXPECT_EQ(levels->selected(), &object(c.chosen));
      // The log numbers models from 1 while "v" counts from 0: for v = 1 the letter B gives 'B' -
      // 'A' + 1 = 2, hence Player_2.
      int n = c.chosen[0] - 'A' + 1;
      EXPECT_EQ(eng().log().count("Player_" + std::to_string(n) + " Selected....."), 1);
    } else {
      EXPECT_EQ(levels->selected(), nullptr);
      EXPECT_EQ(eng().log().countContaining("Selected"), 0);
    }
  }
}

TEST_F(LevelsTest, MissingModelWritesAnErrorAndTheOthersStillSwitch) {
  // Index 2 would be C, but the list below ends at index 1. The listed models are still switched
  // off, and the error names the entry that was asked for.
  prefs().setInt("v", 2);
  open(R"("A", "B")");
  EXPECT_FALSE(on("A"));
  EXPECT_FALSE(on("B"));
  EXPECT_TRUE(on("C")) << "not in the list: left as the scene placed it";
  EXPECT_EQ(eng().log().countContaining("'players' has no model at entry 2"), 1);
  EXPECT_EQ(eng().log().countContaining("Selected"), 0);
}

}  // namespace
