#include "engine/ui/button.h"

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Records the by-name calls that scene bindings make.
class ClickRecorder : public Component {
 public:
  static void describe(KindBuilder<ClickRecorder>& k) { k.method("Note", &ClickRecorder::Note); }
  void Note(const std::string& what) { notes.push_back(what); }
  std::vector<std::string> notes;
};

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    if (!Registry::global().find("ClickRecorder"))
      Registry::global().add<ClickRecorder>("ClickRecorder");
    loadScene(R"({"objects": [
      {"name": "Menu", "components": [{"kind": "Canvas"}], "children": [
        {"name": "Recorder", "components": [{"kind": "ClickRecorder"}]},
        {"name": "Play", "components": [{"kind": "RectTransform"}, {"kind": "Image"},
          {"kind": "Button", "onClick": [
            {"target": "Menu/Recorder", "component": "ClickRecorder", "method": "Note", "arg": "scene 1"},
            {"target": "Menu/Recorder", "component": "ClickRecorder", "method": "Note", "arg": "scene 2"}]}]}]}]})");
    play = world().find("Play")->getComponent<Button>();
    recorder = world().find("Recorder")->getComponent<ClickRecorder>();
    play->addListener([this] { recorder->notes.push_back("code 1"); });
    play->addListener([this] { recorder->notes.push_back("code 2"); });
  }
  using Notes = std::vector<std::string>;

 public:  // for the case table's lambdas
  Button* play = nullptr;
  ClickRecorder* recorder = nullptr;
};

TEST_F(ButtonTest, ClickRunsSceneBindingsThenCodeListeners) {
  EXPECT_TRUE(play->click());
  EXPECT_EQ(recorder->notes, (Notes{"scene 1", "scene 2", "code 1", "code 2"}));

  play->removeAllListeners();
  recorder->notes.clear();
  EXPECT_TRUE(play->click());
  EXPECT_EQ(recorder->notes, (Notes{"scene 1", "scene 2"}));
}

TEST_F(ButtonTest, ClickDoesNothingUnlessClickable) {
  struct Case {
    const char* name;
    std::function<void(ButtonTest&)> spoil;
  } cases[] = {
      {"not interactable", [](ButtonTest& t) { t.play->interactable = false; }},
      {"button disabled", [](ButtonTest& t) { t.play->setEnabled(false); }},
      {"object switched off", [](ButtonTest& t) { t.play->object().setActive(false); }},
      {"parent switched off", [](ButtonTest& t) { t.play->object().parent()->setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil(*this);
    EXPECT_FALSE(play->clickable());
    EXPECT_FALSE(play->click());
    EXPECT_TRUE(recorder->notes.empty());
    play->interactable = true;
    play->setEnabled(true);
    play->object().setActive(true);
    play->object().parent()->setActive(true);
    EXPECT_TRUE(play->clickable());
  }
}

TEST_F(ButtonTest, ListenersChangedDuringAClickApplyFromTheNextOne) {
  play->addListener([this] {
    play->removeAllListeners();
    for (int i = 0; i < 16; ++i) play->addListener([this] { recorder->notes.push_back("later"); });
    play->object().setActive(false);
  });
  play->addListener([this] { recorder->notes.push_back("code 3"); });
  play->click();
  EXPECT_EQ(recorder->notes, (Notes{"scene 1", "scene 2", "code 1", "code 2", "code 3"}));

  recorder->notes.clear();
  play->object().setActive(true);
  play->click();
  Notes expected{"scene 1", "scene 2"};
  expected.resize(18, "later");
  EXPECT_EQ(recorder->notes, expected);
}

TEST_F(ButtonTest, BindingToADestroyedTargetIsSkipped) {
  GameObject& other = world().createObject("Other");
  auto* gone = other.addComponent<ClickRecorder>();
  play->onClick.insert(play->onClick.begin(), MethodBinding{gone, gone->kind()->findMethod("Note"), std::string("x")});
  other.destroy();
  ticks(1);
  EXPECT_TRUE(play->click());
  EXPECT_EQ(recorder->notes, (Notes{"scene 1", "scene 2", "code 1", "code 2"}));
}

TEST_F(ButtonTest, ACopyKeepsBindingsButNotCodeListeners) {
  GameObject& copy = world().copyObject(play->object(), Vec3{0.0f}, Quat{1, 0, 0, 0});
  Button* b = copy.getComponent<Button>();
  ASSERT_NE(b, play);
  EXPECT_EQ(b->listenerCount(), 0u);
  EXPECT_TRUE(b->click());
  EXPECT_EQ(recorder->notes, (Notes{"scene 1", "scene 2"}));
}

}  // namespace
}  // namespace engine::testing_ui
