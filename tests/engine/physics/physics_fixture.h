#pragma once
// A quiet engine per test with a scene built from JSON text, and a spy that
// logs contact hooks as "<object>.trigger:<other>" / "<object>.collision:<other>".

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/quiet_engine.h"
#include "support/spy_log.h"

namespace physicstest {

inline std::vector<std::string>& contactLog() { return testing_support::spyLog(); }
// Run right after the entry of the same text is logged.
inline std::map<std::string, std::function<void()>>& contactActions() {
  static std::map<std::string, std::function<void()>> actions;
  return actions;
}
// Whether physics and frame steps are logged too (to see where events land).
inline bool& logSteps() {
  static bool on = false;
  return on;
}
inline std::vector<std::string> takeLog() { return testing_support::takeSpyLog(); }

class ContactSpy : public engine::Component {
 protected:
  void physicsStep() override {
    if (logSteps()) note("physics");
  }
  void frameStep() override {
    if (logSteps()) note("frame");
  }
  void onTrigger(engine::GameObject& other) override { note("trigger:" + other.name()); }
  void onCollision(engine::GameObject& other) override { note("collision:" + other.name()); }

 private:
  void note(const std::string& what) {
    std::string entry = object().name() + "." + what;
    contactLog().push_back(entry);
    if (auto it = contactActions().find(entry); it != contactActions().end()) {
      auto action = it->second;
      action();
    }
  }
};

// `{"objects": [...]}` from object entries.
inline std::string sceneOf(std::initializer_list<std::string> objects) {
  std::string s = R"({"objects": [)";
  bool first = true;
  for (const auto& o : objects) {
    if (!first) s += ", ";
    s += o;
    first = false;
  }
  return s + "]}";
}

// One engine with one scene; several may live in one test (a table row each).
class Sandbox : public testing_support::QuietEngine {
 public:
  Sandbox() {
    static const bool registered = [] {
      engine::Registry::global().add<ContactSpy>("PhysicsTestContactSpy");
      return true;
    }();
    (void)registered;
  }

  engine::Status load(const std::string& json) { return loadScene(json, "T"); }
  void open(const std::string& json) {
    engine::Status s = load(json);
    ASSERT_TRUE(s.ok()) << s.error();
  }

  engine::Engine& engine() { return eng(); }
  engine::PhysicsWorld& physics() { return eng().physics(); }
  engine::GameObject& obj(std::string_view name) {
    if (engine::GameObject* o = findAny(name)) return *o;
    ADD_FAILURE() << "no object named " << name;
    return world().createObject(std::string(name));
  }
  engine::Vec3 pos(std::string_view name) { return obj(name).transform().position(); }
  template <typename T>
  T& get(std::string_view name) {
    T* c = obj(name).getComponent<T>();
    if (!c) ADD_FAILURE() << name << " lacks the component";
    return *c;
  }
};

class PhysicsTestBase : public ::testing::Test {
 protected:
  PhysicsTestBase() {
    contactLog().clear();
    contactActions().clear();
    logSteps() = false;
  }
  ~PhysicsTestBase() override { contactActions().clear(); }
};

inline void expectNear(engine::Vec3 got, engine::Vec3 want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance) << "x";
  EXPECT_NEAR(got.y, want.y, tolerance) << "y";
  EXPECT_NEAR(got.z, want.z, tolerance) << "z";
}

}  // namespace physicstest
