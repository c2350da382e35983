/*
 * Opens scenes written as JSON and checks either what the world holds afterwards or what the error
 * says. Scene text comes from a build list held in memory or from files, while templates and base
 * scenes are files the fixture writes to a temporary folder, whose path is then passed on as the
 * place to look them up. The faulty scenes form a table that drives one parameterised test: it
 * opens a sound scene, tries the faulty one, and checks that the world is as it was. Errors come
 * back as results, so a test can look for the words that lead to the fault.
 */
#include "engine/scene/scene_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/support/spy.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The temporary folder is made by the first write(), so tests that keep their scenes in memory
// touch no files and leave TearDown nothing to remove.
class SceneFileTest : public EngineTest {
 protected:
  // These tests look at loaded values, not at step order, so the physics, frame and after entries
  // are kept out of the log.
  void SetUp() override { logSteps() = false; }
  void TearDown() override {
    if (!dir_.empty()) {
      // Taking an error code makes remove_all report a file system error here instead of throwing,
      // so a failed clean-up cannot fail a test that passed.
      std::error_code ignored;
      fs::remove_all(dir_, ignored);
    }
  }
  // A fresh folder per test, so parallel runs never share files.
  std::string write(const std::string& name, const std::string& text) {
    if (dir_.empty()) {
      // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
      // writable string of our own, and the finished path is read back from that same string.
      std::string pattern = (fs::path(::testing::TempDir()) / "scenes-XXXXXX").string();
      if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
      dir_ = pattern;
    }
    fs::path path = fs::path(dir_) / name;
    // A name may hold a folder, as "templates/coin.json" does, and opening an output file does not
    // create missing folders.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the caller gets the path.
    std::ofstream(path) << text;
    return path.string();
  }
  // Empty until the first write(). Tests that pass it to setBuildList must therefore write their
  // files first; template and base paths are then relative to it.
  std::string dir_;
};

// First names "Later" and "Later/Inner" before either has appeared in the text, so references can
// be resolved only once all objects exist. The slash makes a path from parent to child, and Inner
// can be found although it is inactive.
TEST_F(SceneFileTest, EveryFieldKindIsReadAndReferencesMayPointForward) {
  openScene(R"({"objects": [
    {"name": "First", "tag": "Player", "layer": 5, "position": [1, 2, 3], "scale": [2, 2, 2],
     "components": [{"kind": "TestSpy", "label": "L", "count": -7, "speed": 2.5, "flag": true,
                     "offset": [0.5, 0, -1], "tint": "#ff000080", "words": ["a", "b"],
                     "target": "Later/Inner", "peer": "Later",
                     "binding": {"target": "Later", "component": "TestSpy", "method": "Add", "arg": 3}}]},
    {"name": "Later", "components": [{"kind": "TestSpy", "tint": [0, 1, 0], "target": null}],
     "children": [{"name": "Inner", "active": false}]}
  ]})");
  engine::GameObject& first = obj("First");
  EXPECT_EQ(first.tag(), "Player");
  EXPECT_EQ(first.layer(), 5);
  EXPECT_EQ(first.transform().position(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(first.transform().localScale(), (engine::Vec3{2, 2, 2}));
  Spy& s = spy("First");
  EXPECT_EQ(s.label, "L");
  EXPECT_EQ(s.count, -7);
  EXPECT_EQ(s.speed, 2.5f);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.offset, (engine::Vec3{0.5f, 0, -1}));
  // The text form is two hex digits per channel, with alpha last: ff is 255, giving 1, and 80 is
  // 128, giving 128 / 255.
  EXPECT_EQ(s.tint, (engine::Vec4{1, 0, 0, 128 / 255.0f}));
  EXPECT_THAT(s.words, ElementsAre("a", "b"));
  EXPECT_EQ(s.target.get(), &obj("Inner"));
  EXPECT_EQ(s.peer.get(), &spy("Later"));
  // A list of three numbers leaves alpha out, and it is then 1.
  EXPECT_EQ(spy("Later").tint, (engine::Vec4{0, 1, 0, 1}));
  // An explicit null is accepted and leaves the reference empty, where a name that cannot be found
  // is an error.
  EXPECT_FALSE(spy("Later").target);

  // The binding was resolved at load into a target, a method and its argument, so invoke() needs
  // nothing more and the 3 from the file reaches Later's spy.
  s.binding.invoke();
  EXPECT_EQ(spy("Later").count, 3);
  // No tick follows, so the object is only marked, not yet freed. The binding must already treat a
  // marked target as gone.
  obj("Later").destroy();
  s.binding.invoke();  // its target is gone: nothing happens
}

// The first entry takes the template as it is; the second lays its own keys over it. Its name and
// position replace the template's, and its tag stays "Pickup". Its TestSpy entry is matched by
// kind with the template's: count goes from 1 to 5, while speed, not given, stays 2.
TEST_F(SceneFileTest, TemplateKeysAreReplacedAndComponentsMergedByKind) {
  write("templates/coin.json", R"({"name": "Coin", "tag": "Pickup", "position": [9, 9, 9],
    "components": [{"kind": "TestSpy", "count": 1, "speed": 2}]})");
  scenes().setBuildList({engine::SceneEntry{"Main", "", R"({"objects": [
    {"template": "templates/coin.json"},
    {"template": "templates/coin.json", "name": "Coin 2", "position": [3, 0, 1],
     "components": [{"kind": "TestSpy", "count": 5}]}
  ]})"}},
                        dir_);
  ASSERT_TRUE(scenes().open("Main").ok());
  Spy& plain = spy("Coin");
  EXPECT_EQ(plain.count, 1);
  EXPECT_EQ(plain.object().transform().position(), (engine::Vec3{9, 9, 9}));
  Spy& changed = spy("Coin 2");
  EXPECT_EQ(changed.object().tag(), "Pickup");
  EXPECT_EQ(changed.object().transform().position(), (engine::Vec3{3, 0, 1}));
  EXPECT_EQ(changed.count, 5);
  EXPECT_EQ(changed.speed, 2.0f);
  // One component, not two: the entry changed the template's TestSpy rather than adding another
  // beside it.
  EXPECT_EQ(changed.object().components().size(), 1u);
}

// Children are matched by name. The template brings Body and Head, the entry gives Body and Hat,
// so Body is merged, Head is kept and Hat is added: three children in all.
TEST_F(SceneFileTest, TemplateChildrenMergeByNameAndLoopsAreRefused) {
  write("templates/person.json", R"({"name": "Person", "children": [
    {"name": "Body", "components": [{"kind": "TestSpy", "count": 1, "speed": 2}]}, {"name": "Head"}]})");
  // The template's child uses the template itself, so expanding it without a check would never
  // end. It has to come back as an error from open().
  write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop.json", "name": "Again"}]})");
  scenes().setBuildList({engine::SceneEntry{"Main", "", R"({"objects": [
    {"template": "templates/person.json", "name": "Kid",
     "children": [{"name": "Body", "components": [{"kind": "TestSpy", "count": 7}]}, {"name": "Hat"}]}]})"},
                         engine::SceneEntry{"Loop", "", R"({"objects": [{"template": "templates/loop.json"}]})"}},
                        dir_);
  ASSERT_TRUE(scenes().open("Main").ok());
  EXPECT_EQ(obj("Kid").childCount(), 3u);
  EXPECT_EQ(spy("Body").count, 7);
  EXPECT_EQ(spy("Body").speed, 2.0f) << "fields the entry does not give come from the template";
  auto s = scenes().open("Loop");
  ASSERT_FALSE(s.ok());
  EXPECT_THAT(s.error(), HasSubstr("templates/loop.json includes itself"));
}

// Three layers: world.json, then night.json over it, then Main over both. Ground's count goes from
// 1 to 7 while its speed stays 2. Car gets Seat from the first and Lamp from the second, and keeps
// its position, which no later layer gives.
TEST_F(SceneFileTest, BaseSceneObjectsAreLaidOverByNameAndLoopsAreRefused) {
  write("world.json", R"({"objects": [
    {"name": "Ground", "components": [{"kind": "TestSpy", "count": 1, "speed": 2}]},
    {"name": "Car", "position": [1, 0, 0], "children": [{"name": "Seat"}]}]})");
  write("night.json", R"({"base": "world.json", "objects": [{"name": "Car", "children": [{"name": "Lamp"}]}]})");
  write("loop.json", R"({"base": "loop.json", "objects": []})");
  scenes().setBuildList({engine::SceneEntry{"Main", "", R"({"base": "night.json", "objects": [
    {"name": "Ground", "components": [{"kind": "TestSpy", "count": 7}]}, {"name": "Rock"}]})"},
                         engine::SceneEntry{"Loop", "", R"({"base": "loop.json", "objects": []})"},
                         engine::SceneEntry{"Odd", "", R"({"bsae": "world.json", "objects": []})"}},
                        dir_);
  ASSERT_TRUE(scenes().open("Main").ok());
  EXPECT_EQ(spy("Ground").count, 7);
  EXPECT_EQ(spy("Ground").speed, 2.0f) << "fields the scene does not give come from the base";
  EXPECT_EQ(obj("Car").childCount(), 2u) << "the middle base's child is added to the first base's";
  EXPECT_EQ(obj("Car").transform().position(), (engine::Vec3{1, 0, 0}));
  std::vector<std::string> top;
  // objects() lists children as well, so they are filtered out by their parent. What remains shows
  // the order: objects of the base keep their places, and new ones such as Rock follow.
  for (auto* o : world().objects())
    if (!o->parent()) top.push_back(o->name());
  EXPECT_THAT(top, ElementsAre("Ground", "Car", "Rock"));
  auto s = scenes().open("Loop");
  ASSERT_FALSE(s.ok());
  EXPECT_THAT(s.error(), HasSubstr("loop.json includes itself"));
  // The key is misspelt on purpose. Were it ignored, the scene would open without its base and
  // simply be empty, with nothing to explain why.
  s = scenes().open("Odd");
  ASSERT_FALSE(s.ok());
  EXPECT_THAT(s.error(), HasSubstr("unknown top-level field 'bsae'"));
}

TEST_F(SceneFileTest, ErrorsFromFilesNameThePath) {
  std::string broken = write("broken.json", "{\"objects\": [");
  std::string templated = write("templated.json", R"({"objects": [{"template": "missing.json", "name": "T"}]})");
  // The file names are relative to the folder of the list itself.
  std::string list = write("build.json", R"({"scenes": [{"name": "Broken", "file": "broken.json"},
                                                        {"name": "Templated", "file": "templated.json"}]})");
  // The list loads although one of its scenes is not valid JSON: a scene's content is judged only
  // when it is opened.
  ASSERT_TRUE(scenes().loadBuildList(list).ok());
  auto s = scenes().open("Broken");
  ASSERT_FALSE(s.ok());
  EXPECT_THAT(s.error(), HasSubstr(broken));
  EXPECT_THAT(s.error(), HasSubstr("not valid JSON"));
  // Here the scene file itself is sound and the fault lies one step away, so the message has to
  // name the scene file, the object in it and the template that could not be found.
  s = scenes().open("Templated");
  ASSERT_FALSE(s.ok());
  EXPECT_THAT(s.error(), HasSubstr(templated));
  EXPECT_THAT(s.error(), HasSubstr("object 'T'"));
  EXPECT_THAT(s.error(), HasSubstr("missing.json"));
}

// One row of the table below. The name doubles as the test's suffix, so it must be unique and made
// only of letters, digits and underscores, as GoogleTest requires.
struct BadScene {
  const char* name;
  std::string text;
  std::vector<std::string> mentions;  // besides the scene's name
};

// Each bad scene starts with a good object, which must not be left behind.
std::string withGood(const std::string& objects) {
  // The argument is spliced in as the last entries of the list, so it must be one or more complete
  // JSON objects without a trailing comma. Good also serves as a valid binding target, and Plain,
  // having no components, as an object that lacks the wanted one.
  return R"({"objects": [{"name": "Good", "components": [{"kind": "TestSpy", "label": "Good"}]},
                         {"name": "Plain"}, )" +
         objects + "]}";
}

class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

// A load is all or nothing: the new scene must be found faulty before the running one is touched.
// So the test compares object and component counts from before and after, looks for leftovers, and
// then lets the old scene run on.
TEST_P(BadSceneTest, LoadingFailsNamingThePlaceAndLeavesTheActiveSceneAsItWas) {
  setScenes({{"Old", R"({"objects": [{"name": "Old", "components": [{"kind": "TestSpy"}]}]})"},
             {"Bad", GetParam().text}});
  ASSERT_TRUE(scenes().open("Old").ok());
  // Lets Old get its start behind it, and takeEvents() then empties the log, so whatever is
  // recorded later was caused by the failed load or the tick after it.
  tick();
  takeEvents();
  const size_t objects = world().objectCount(), components = world().componentCount();

  auto s = scenes().open("Bad");
  ASSERT_FALSE(s.ok());
  EXPECT_THAT(s.error(), HasSubstr("scene 'Bad'"));
  for (const std::string& m : GetParam().mentions) EXPECT_THAT(s.error(), HasSubstr(m));
  EXPECT_EQ(world().objectCount(), objects);
  EXPECT_EQ(world().componentCount(), components);
  EXPECT_EQ(world().find("Good"), nullptr);
  EXPECT_EQ(scenes().activeName(), "Old");

  // Step entries are off, so this action's entry is the only one the tick should add. A wake from
  // the new scene or a disabled from the old one would show up beside it.
  actions()["Old.frame"] = [](Spy&) { events().push_back("old still runs"); };
  tick();
  EXPECT_THAT(takeEvents(), ElementsAre("old still runs")) << "no hook of the new scene ran, none of the old was disturbed";
  EXPECT_EQ(world().find("Old"), &obj("Old"));
}

// Several rows sit just past a limit. 1e39 is a valid double but beyond the largest float, about
// 3.4e38. 4294967301 is 2^32 + 5, which cut to 32 bits would pass as layer 5, so the range must be
// checked before narrowing. Layer 32 is one beyond the last layer, 31. ReferenceToAnotherScene
// names Old, which is in the world at that moment, so references must be looked up within the new
// scene only. FaultInAChild expects the path 'P/Q', not just the child's name.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneTest,
    ::testing::Values(
        BadScene{"NotJson", R"({"objects": [{"name": "Good"})", {"not valid JSON"}},
        BadScene{"NoObjectList", R"({"things": []})", {"\"objects\""}},
        BadScene{"UnknownKind", withGood(R"({"name": "Box", "components": [{"kind": "NoSuchKind"}]})"),
                 {"'Box'", "NoSuchKind"}},
        BadScene{"UnknownComponentField", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "colour": 1}]})"),
                 {"'Box'", "'colour'"}},
        BadScene{"UnknownObjectField", withGood(R"({"name": "Box", "colour": 1})"), {"'Box'", "'colour'"}},
        BadScene{"MissingName", withGood(R"({"tag": "T"})"), {"'name'"}},
        BadScene{"TextForWholeNumber", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "count": "3"}]})"),
                 {"'Box'", "'count'", "whole number"}},
        BadScene{"FractionForWholeNumber", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "count": 1.5}]})"),
                 {"'Box'", "'count'"}},
        BadScene{"BooleanForNumber", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "speed": true}]})"),
                 {"'Box'", "'speed'"}},
        BadScene{"NumberBeyondFloat", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "speed": 1e39}]})"),
                 {"'Box'", "'speed'"}},
        BadScene{"LayerBeyondInt", withGood(R"({"name": "Wide", "layer": 4294967301})"), {"'Wide'", "'layer'"}},
        BadScene{"BindingArgumentBeyondFloat",
                 withGood(R"({"name": "Caller", "components": [{"kind": "TestSpy", "binding":
                   {"target": "Good", "component": "TestSpy", "method": "Scale", "arg": 1e39}}]})"),
                 {"'Caller'", "'binding'"}},
        BadScene{"PositionBeyondFloat", withGood(R"({"name": "Far", "position": [0, -1e300, 0]})"), {"'Far'", "'position'"}},
        BadScene{"NumberForBoolean", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "flag": 1}]})"),
                 {"'Box'", "'flag'"}},
        BadScene{"ShortVector", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "offset": [1, 2]}]})"),
                 {"'Box'", "'offset'"}},
        BadScene{"BadColour", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "tint": "#12345"}]})"),
                 {"'Box'", "'tint'"}},
        BadScene{"ListEntryOfWrongType", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "words": ["a", 2]}]})"),
                 {"'Box'", "'words'"}},
        BadScene{"EnabledNotBoolean", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "enabled": "no"}]})"),
                 {"'Box'", "'enabled'"}},
        BadScene{"ActiveNotBoolean", withGood(R"({"name": "Box", "active": "yes"})"), {"'Box'", "'active'"}},
        BadScene{"PositionNotNumbers", withGood(R"({"name": "Box", "position": [0, "a", 0]})"), {"'Box'", "'position'"}},
        BadScene{"LayerOutOfRange", withGood(R"({"name": "Box", "layer": 32})"), {"'Box'", "'layer'"}},
        BadScene{"MissingObject", withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "target": "Nowhere"}]})"),
                 {"'Box'", "'target'"}},
        BadScene{"ObjectWithoutTheComponent",
                 withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "peer": "Plain"}]})"), {"'Box'", "'peer'"}},
        BadScene{"ReferenceToAnotherScene",
                 withGood(R"({"name": "Box", "components": [{"kind": "TestSpy", "target": "Old"}]})"), {"'Box'", "'target'"}},
        BadScene{"BindingToUnknownMethod",
                 withGood(R"({"name": "Box", "components": [{"kind": "TestSpy",
                   "binding": {"target": "Good", "component": "TestSpy", "method": "Nope"}}]})"),
                 {"'Box'", "'binding'"}},
        BadScene{"BindingWithoutItsArgument",
                 withGood(R"({"name": "Box", "components": [{"kind": "TestSpy",
                   "binding": {"target": "Good", "component": "TestSpy", "method": "Add"}}]})"),
                 {"'Box'", "'binding'"}},
        BadScene{"FaultInAChild",
                 withGood(R"({"name": "P", "children": [{"name": "Q", "components": [{"kind": "TestSpy", "count": "x"}]}]})"),
                 {"'P/Q'", "'count'"}}),
    [](const ::testing::TestParamInfo<BadScene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
