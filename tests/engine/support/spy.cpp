#include "engine/support/spy.h"

#include <stdexcept>
#include "engine/scene/registry.h"

namespace enginetest {

Events& events() { return testing_support::spyLog(); }

std::map<std::string, std::function<void(Spy&)>>& actions() {
  static std::map<std::string, std::function<void(Spy&)>> all;
  return all;
}

bool& logSteps() {
  static bool on = true;
  return on;
}

Events takeEvents() { return testing_support::takeSpyLog(); }

engine::Engine::Config quietConfig() {
  engine::Engine::Config config;
  config.echoLog = false;
  return config;
}

void Spy::describe(engine::KindBuilder<Spy>& k) {
  k.field("label", &Spy::label)
      .field("count", &Spy::count)
      .field("speed", &Spy::speed)
      .field("flag", &Spy::flag)
      .field("offset", &Spy::offset)
      .field("tint", &Spy::tint)
      .field("words", &Spy::words)
      .field("target", &Spy::target)
      .field("peer", &Spy::peer)
      .field("binding", &Spy::binding);
  k.method("Ping", &Spy::Ping).method("Pong", &Spy::Pong).method("SelfCancel", &Spy::SelfCancel).method("Add", &Spy::Add).method("Scale", &Spy::Scale);
}

void Spy::note(const char* hook) {
  events().push_back(name() + "." + hook);
  act(hook);
}

void Spy::act(const char* hook) {
  auto it = actions().find(name() + "." + hook);
  if (it == actions().end()) return;
  auto action = it->second;  // the action may replace itself
  action(*this);
}

void registerSpies() {
  static const bool once = [] {
    engine::Registry::global().add<Spy>("TestSpy");
    return true;
  }();
  (void)once;
}

EngineTest::EngineTest() {
  registerSpies();
  events().clear();
  actions().clear();
  logSteps() = true;
}

EngineTest::~EngineTest() { actions().clear(); }

void EngineTest::setScenes(std::vector<std::pair<std::string, std::string>> scenes) {
  std::vector<engine::SceneEntry> list;
  for (auto& [name, text] : scenes) list.push_back(engine::SceneEntry{name, "", text});
  QuietEngine::setScenes(std::move(list));
}

void EngineTest::openScene(const std::string& json, const std::string& name) {
  auto s = loadScene(json, name);
  ASSERT_TRUE(s.ok()) << s.error();
}

engine::GameObject& EngineTest::obj(std::string_view name) {
  if (engine::GameObject* o = findAny(name)) return *o;
  ADD_FAILURE() << "no object named " << name;
  throw std::runtime_error("missing object");
}

Spy& EngineTest::spy(std::string_view objectName) {
  Spy* s = obj(objectName).getComponent<Spy>();
  if (!s) {
    ADD_FAILURE() << "object " << objectName << " has no spy";
    throw std::runtime_error("missing spy");
  }
  return *s;
}

Spy& EngineTest::addSpy(const std::string& objectName, engine::GameObject* parent) {
  return world().addComponent<Spy>(world().createObject(objectName, parent));
}

bool EngineTest::logged(std::string_view entry) {
  for (const auto& e : events())
    if (e == entry) return true;
  return false;
}

}  // namespace enginetest
