#include "core/filling_baar.h"

#include "support/engine_fixture.h"

namespace {

const char* kBarScene = R"({"objects": [
  {"name": "Bar", "components": [{"kind": "Image", "fillMethod": 1, "fillAmount": 0},
                                 {"kind": "FillingBaar", "LoadingBar": "Bar"}]}]})";
const char* kEmpty = R"({"objects": [{"name": "Here"}]})";

class FillingBaarTest : public testing_support::EngineTest {
 protected:
  // A build list whose scene at `index` carries the bar, with the four
  // targets present.
  void openBarAt(int index) {
    std::vector<engine::SceneEntry> list;
    for (int i = 0; i < 5; ++i) list.push_back({"Filler" + std::to_string(i), "", kEmpty});
    list[index] = {"Loader", "", kBarScene};
    for (const char* name : {"MainMenu", "CharacterSelection", "LevelSelection", "Gameplay"})
      list.push_back({name, "", kEmpty});
    eng().scenes().setBuildList(list);
    ASSERT_TRUE(eng().scenes().open("Loader").ok());
    bar = object("Bar").getComponent<game::FillingBaar>();
    image = object("Bar").getComponent<engine::Image>();
  }
  game::FillingBaar* bar = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(FillingBaarTest, EachBuildIndexLoadsItsScene) {
  struct Case {
    int index;
    const char* scene;
  } cases[] = {{0, "MainMenu"}, {1, "CharacterSelection"}, {2, "LevelSelection"}, {3, "Gameplay"}, {4, "Loader"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    openBarAt(c.index);
    seconds(1.0);
    EXPECT_EQ(eng().scenes().activeName(), c.scene);
  }
}

TEST_F(FillingBaarTest, WaitsATenthOfASecondBeforeLoading) {
  openBarAt(1);
  ticks(6);  // 0.1 s: the wait ends in the seventh frame
  EXPECT_EQ(bar->load(), nullptr);
  ticks(1);
  ASSERT_NE(bar->load(), nullptr);
  EXPECT_FALSE(bar->load()->allowActivation());
}

TEST_F(FillingBaarTest, HeldLoadEntersOnlyWhenTheBarReadsExactlyNinety) {
  openBarAt(2);
  ticks(7);
  auto load = bar->load();
  ASSERT_NE(load, nullptr);
  ticks(engine::BackgroundLoad::kFramesToLoad - 1);
  EXPECT_EQ(load->progress(), engine::BackgroundLoad::kHeldProgress);
  EXPECT_FALSE(load->allowActivation());
  // The load reports a hair short of ready for one frame: the bar follows
  // and the scene stays held.
  load->overrideProgress(0.89f);
  ticks(1);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.89f);
  EXPECT_FALSE(load->allowActivation());
  EXPECT_EQ(eng().scenes().activeName(), "Loader");
  ticks(1);  // back at its held 0.9: let in, and active after this frame
  EXPECT_EQ(eng().scenes().activeName(), "LevelSelection");
  EXPECT_TRUE(load->isDone());
}

TEST_F(FillingBaarTest, ABarAtNinetyWithoutALoadLetsNothingIn) {
  openBarAt(4);
  image->setFillAmount(0.9f);
  seconds(1.0);
  EXPECT_EQ(bar->load(), nullptr);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.9f) << "the bar stays as the scene set it";
  EXPECT_EQ(eng().scenes().activeName(), "Loader");
}

}  // namespace
