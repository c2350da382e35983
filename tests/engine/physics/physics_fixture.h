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
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physicstest {

inline std::vector<std::string>& contactLog() {
  static std::vector<std::string> log;
  return log;
}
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
inline std::vector<std::string> takeLog() {
  std::vector<std::string> out;
  out.swap(contactLog());
  return out;
}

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

inline engine::Engine::Config quiet() {
  engine::Engine::Config c;
  c.echoLog = false;
  return c;
}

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
class Sandbox {
 public:
  Sandbox() {
    static const bool registered = [] {
      engine::Registry::global().add<ContactSpy>("PhysicsTestContactSpy");
      return true;
    }();
    (void)registered;
  }

  engine::Status load(const std::string& json) {
    engine_.scenes().setBuildList({engine::SceneEntry{"T", "", json}});
    return engine_.scenes().open("T");
  }
  void open(const std::string& json) {
    engine::Status s = load(json);
    ASSERT_TRUE(s.ok()) << s.error();
  }

  engine::Engine& engine() { return engine_; }
  engine::PhysicsWorld& physics() { return engine_.physics(); }
  engine::GameObject& obj(std::string_view name) {
    for (engine::GameObject* o : engine_.world().objects())
      if (!o->destroyed() && o->name() == name) return *o;
    ADD_FAILURE() << "no object named " << name;
    return engine_.world().createObject(std::string(name));
  }
  engine::Vec3 pos(std::string_view name) { return obj(name).transform().position(); }
  template <typename T>
  T& get(std::string_view name) {
    T* c = obj(name).getComponent<T>();
    if (!c) ADD_FAILURE() << name << " lacks the component";
    return *c;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine_.tick();
  }

 private:
  engine::Engine engine_{quiet()};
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
