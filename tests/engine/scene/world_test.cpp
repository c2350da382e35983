#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/registry.h"
#include "engine/support/spy.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class WorldTest : public EngineTest {
 protected:
  void SetUp() override {
    logSteps() = false;
    openScene(R"({"objects": [
      {"name": "A", "tag": "T", "components": [{"kind": "TestSpy"}]},
      {"name": "Off", "tag": "T", "active": false, "components": [{"kind": "TestSpy"}]},
      {"name": "P", "active": false, "children": [{"name": "Q", "tag": "T"}]},
      {"name": "D", "tag": "T", "components": [{"kind": "TestSpy"}],
       "children": [{"name": "DChild", "components": [{"kind": "TestSpy"}]}]}
    ]})");
    tick();
    takeEvents();
  }
};

TEST_F(WorldTest, FindsSeeOnlyActiveObjectsThatAreNotDestroyed) {
  obj("D").destroy();
  EXPECT_EQ(world().find("A"), &obj("A"));
  for (const char* hidden : {"Off", "Q", "D", "DChild", "Nobody"}) EXPECT_EQ(world().find(hidden), nullptr) << hidden;
  EXPECT_EQ(world().findWithTag("T"), &obj("A"));
  EXPECT_THAT(world().findAllWithTag("T"), ElementsAre(&obj("A")));
  EXPECT_THAT(world().findAll<Spy>(), ElementsAre(&spy("A")));

  obj("A").destroy();
  EXPECT_EQ(world().find("A"), nullptr);
  EXPECT_EQ(world().findWithTag("T"), nullptr);
  EXPECT_TRUE(world().findAll<Spy>().empty());
}

// Finds by kind are kept up to date from the first find on: later arrivals,
// copies, objects switched on and freed components must all show.
TEST_F(WorldTest, FindAllKeepsUpWithComponentsAfterItsFirstFind) {
  EXPECT_THAT(world().findAll<Spy>(), ElementsAre(&spy("A"), &spy("D"), &spy("DChild")));
  Spy& late = addSpy("Late");
  obj("Off").setActive(true);
  EXPECT_THAT(world().findAll<Spy>(), ElementsAre(&spy("A"), &spy("Off"), &spy("D"), &spy("DChild"), &late))
      << "in the order the components were made";
  obj("D").destroy();
  tick();
  EXPECT_THAT(world().findAll<Spy>(), ElementsAre(&spy("A"), &spy("Off"), &late));
  engine::GameObject& copy = world().copyObject(obj("A"), engine::Vec3{1.0f}, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_THAT(world().findAll<Spy>(), ElementsAre(&spy("A"), &spy("Off"), &late, copy.getComponent<Spy>()));
  EXPECT_EQ(world().findAll<engine::Component>().size(), 4u) << "a base kind finds its subclasses";
}

// A step hook the component's class does not have is not called again, and
// leaving it out keeps every other component's steps and their order.
class FrameOnly : public engine::Component {
 public:
  static void describe(engine::KindBuilder<FrameOnly>&) {}

 protected:
  void frameStep() override { events().push_back(object().name() + ".frame"); }
};
class NoSteps : public engine::Component {
 public:
  static void describe(engine::KindBuilder<NoSteps>&) {}
};

TEST_F(WorldTest, ComponentsWithoutAStepLeaveThatWalkOnly) {
  if (!engine::Registry::global().find("TestFrameOnly")) engine::Registry::global().add<FrameOnly>("TestFrameOnly");
  if (!engine::Registry::global().find("TestNoSteps")) engine::Registry::global().add<NoSteps>("TestNoSteps");
  openScene(R"({"objects": [
    {"name": "F1", "components": [{"kind": "TestFrameOnly"}, {"kind": "TestNoSteps"}]},
    {"name": "S", "components": [{"kind": "TestNoSteps"}, {"kind": "TestSpy"}]},
    {"name": "F2", "components": [{"kind": "TestFrameOnly"}]}
  ]})");
  tick();
  takeEvents();
  logSteps() = true;
  for (int i = 0; i < 3; ++i) {
    tick();
    EXPECT_THAT(takeEvents(), ElementsAre("S.physics", "F1.frame", "S.frame", "F2.frame", "S.after")) << "tick " << i;
  }
  world().createObject("F3").addComponent<FrameOnly>();
  tick(2);
  EXPECT_THAT(takeEvents(), ElementsAre("S.physics", "F1.frame", "S.frame", "F2.frame", "F3.frame", "S.after",  //
                                        "S.physics", "F1.frame", "S.frame", "F2.frame", "F3.frame", "S.after"));
  logSteps() = false;
}

TEST_F(WorldTest, ReferencesToDestroyedTargetsReadNullEvenAfterTheirSlotsAreReused) {
  engine::ObjectRef parent = &obj("D");
  engine::ObjectRef child = &obj("DChild");
  engine::Ref<Spy> childSpy = &spy("DChild");
  engine::ObjectRef off = &obj("Off");
  const engine::ObjectId parentId = obj("D").id();
  const engine::ComponentId spyId = spy("DChild").id();
  const size_t objects = world().objectCount();

  obj("D").destroy();
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_EQ(childSpy.get(), nullptr);
  EXPECT_EQ(world().get(parentId), nullptr);
  EXPECT_EQ(off.get(), &obj("Off")) << "a switched-off object is still there";
  EXPECT_EQ(world().objectCount(), objects) << "freed only at the frame's end";

  tick();
  EXPECT_EQ(world().objectCount(), objects - 2);
  // New objects take the freed slots; the old ids must not reach them.
  Spy& b = addSpy("B");
  Spy& c = addSpy("C", &b.object());
  ASSERT_TRUE(b.object().id().index == parentId.index || c.object().id().index == parentId.index);
  ASSERT_TRUE(b.id().index == spyId.index || c.id().index == spyId.index);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_EQ(childSpy.get(), nullptr);
  EXPECT_EQ(world().get(spyId), nullptr);
  EXPECT_EQ(engine::Ref<Spy>(&c).get(), &c);
  EXPECT_EQ(engine::ObjectRef(&b.object()).get(), &b.object());
}

// Children destroyed in one frame leave a parent that stays, which keeps the
// others in their order, including one made by a destroyed hook.
TEST_F(WorldTest, ParentThatStaysLosesOnlyItsDestroyedChildren) {
  engine::GameObject& d = obj("D");
  for (const char* name : {"K1", "K2", "K3", "K4"}) addSpy(name, &d);
  actions()["K2.destroyed"] = [this, &d](Spy&) { addSpy("Late", &d); };
  obj("K2").destroy();
  obj("DChild").destroy();
  obj("K4").destroy();
  tick();
  std::vector<std::string> names;
  for (size_t i = 0; i < d.childCount(); ++i) names.push_back(d.child(i)->name());
  EXPECT_THAT(names, ElementsAre("K1", "K3", "Late"));
}

TEST_F(WorldTest, CopyWakesAsAWholeWithFieldsChildrenAndEnabledStateOfTheOriginal) {
  engine::GameObject& original = world().createObject("Orig");
  original.setActive(false);
  Spy& first = world().addComponent<Spy>(original);
  first.label = "R1";
  first.count = 4;
  first.words = {"x", "y"};
  Spy& second = world().addComponent<Spy>(original);
  second.label = "R2";
  second.setEnabled(false);
  engine::GameObject& kid = world().createObject("Kid", &original);
  world().addComponent<Spy>(kid).label = "K";
  original.setTag("Loot");
  original.setActive(true);
  tick();
  takeEvents();

  engine::GameObject& copy = world().copyObject(original, engine::Vec3{1, 2, 3}, engine::Quat{1, 0, 0, 0});
  EXPECT_THAT(takeEvents(), ElementsAreArray<std::string>({"R1.wake", "R1.enabled", "R2.wake", "K.wake", "K.enabled"}));
  ASSERT_NE(&copy, &original);
  EXPECT_EQ(copy.name(), "Orig");
  EXPECT_EQ(copy.tag(), "Loot");
  EXPECT_EQ(copy.transform().position(), (engine::Vec3{1, 2, 3}));
  auto spies = copy.getComponents<Spy>();
  ASSERT_EQ(spies.size(), 2u);
  EXPECT_EQ(spies[0]->count, 4);
  EXPECT_EQ(spies[0]->words, (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(spies[0]->enabled());
  EXPECT_FALSE(spies[1]->enabled());
  ASSERT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(copy.child(0)->name(), "Kid");
  EXPECT_NE(copy.child(0), &kid);
  EXPECT_EQ(original.childCount(), 1u);

  tick();
  EXPECT_THAT(takeEvents(), ElementsAreArray<std::string>({"R1.start", "K.start"}));
}

TEST_F(WorldTest, CopyOfASwitchedOffObjectStaysAsleep) {
  Spy& copied = *world().copyObject(obj("Off"), engine::Vec3{0}, engine::Quat{1, 0, 0, 0}).getComponent<Spy>();
  EXPECT_FALSE(copied.object().activeSelf());
  tick();
  EXPECT_TRUE(events().empty());
  copied.object().setActive(true);
  EXPECT_THAT(takeEvents(), ElementsAre("Off.wake", "Off.enabled"));
}

// A follow camera puts itself where it already is every frame: under a
// turned, scaled parent that must not make it creep by rounding steps.
TEST_F(WorldTest, AChildPutWhereItIsStaysPut) {
  engine::Transform& parent = obj("D").transform();
  parent.setPosition(engine::Vec3{3.7f, 1.3f, -8.1f});
  parent.setEulerAngles(engine::Vec3{11.0f, 37.0f, 3.0f});
  parent.setLocalScale(engine::Vec3{1.3f, 0.7f, 2.1f});
  engine::Transform& child = obj("DChild").transform();
  child.setLocalPosition(engine::Vec3{-7.9f, 8.07f, -24.1f});
  child.setLocalRotation(engine::fromEuler(engine::Vec3{30.0f, 10.0f, 0.0f}));
  const engine::Vec3 position = child.localPosition();
  const engine::Quat rotation = child.localRotation();
  for (int i = 0; i < 100; ++i) {
    child.setPosition(child.position());
    child.setRotation(child.rotation());
  }
  EXPECT_EQ(child.localPosition(), position);
  EXPECT_EQ(child.localRotation(), rotation);
  // A real move still goes through.
  child.setPosition(child.position() + engine::Vec3{0.5f, 0.0f, 0.0f});
  EXPECT_NEAR(child.position().x, (parent.localToWorld() * engine::Vec4(position, 1.0f)).x + 0.5f, 1e-4f);
}

TEST_F(WorldTest, ReparentingFollowsTheNewParentsActivityAndRefusesCycles) {
  engine::GameObject& a = obj("A");
  a.transform().setPosition(engine::Vec3{5, 0, 0});
  obj("P").transform().setPosition(engine::Vec3{1, 0, 0});
  a.setParent(&obj("P"));
  EXPECT_FALSE(a.activeInHierarchy());
  EXPECT_EQ(a.transform().position(), (engine::Vec3{5, 0, 0}));
  a.detach();
  EXPECT_TRUE(a.activeInHierarchy());
  EXPECT_THAT(takeEvents(), ElementsAre("A.disabled", "A.enabled"));

  engine::GameObject& p = obj("P");
  p.setParent(&obj("Q"));  // Q is P's child
  EXPECT_EQ(p.parent(), nullptr);
  EXPECT_EQ(obj("Q").parent(), &p);
}

}  // namespace
}  // namespace enginetest
