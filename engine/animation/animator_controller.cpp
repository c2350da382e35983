/*
 * Turns an animator's JSON file into a checked AnimatorController and samples its key lists.
 * Loading reads the document and hands it to a Parser, which fills the controller section by
 * section and stops at the first fault with a message that says where it lies. Names of states,
 * parameters and child paths become indices here, so the animator can index its arrays at run time
 * without checking. That relies on the order of the sections: parameters and states are complete
 * before transitions refer to them.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/base/data_file.h"
#include "engine/scene/field_readers.h"

namespace engine {

int AnimatorController::findState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// The list must not be empty, since front() is read at once; pose() tests for that before calling.
// Times outside the keys give the first or last value, with no extrapolation.
Vec3 sampleKeys(const std::vector<AnimatorController::VecKey>& keys, float time) {
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key later than time. The two returns above rule out both ends of the list, so next -
  // 1 exists and b.time is greater than a.time. With keys at 1 and 3 seconds holding 10 and 20,
  // time 1.5 gives the fraction 0.25 and the value 12.5. Of two inner keys at the same time the
  // later one counts from that time on, which makes a jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimatorController::VecKey& k) { return t < k.time; });
  const auto& a = *(next - 1);
  const auto& b = *next;
  return lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

namespace {

using Ctl = AnimatorController;

// Holds references, so the file name and the controller must outlive it. After a failure the
// controller is left half filled, and parseAnimatorController() drops it.
struct Parser {
  const std::string& file;
  Ctl& out;

  // An empty where stands for the document itself. A nested fault reads like "rooster.json:
  // states[0] 'idle': field 'length': missing".
  Status fail(const std::string& where, const std::string& what) const {
    return Error{file + ": " + (where.empty() ? "" : where + ": ") + what};
  }

  // Unknown fields are errors so that a misspelt optional one, such as "lop" for "loop", is
  // reported instead of quietly having no effect.
  Status onlyKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) const {
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        return fail(where, "unknown field '" + key + "'");
    }
    return success();
  }

  // Also refuses values beyond 1e9 either way, with the same message as a wrong type. v is written
  // only on success.
  Status number(const Json& j, const char* key, const std::string& where, double& v) const {
    if (!j.contains(key)) return fail(where, std::string("field '") + key + "': missing");
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || std::fabs(j[key].get<double>()) > 1e9)
      return fail(where, std::string("field '") + key + "': expected a number");
    v = j[key].get<double>();
    return success();
  }

  Status text(const Json& j, const char* key, const std::string& where, std::string& v) const {
    if (!j.contains(key) || !j[key].is_string())
      return fail(where, std::string("field '") + key + "': expected a text");
    v = j[key].get<std::string>();
    return success();
  }

  // An absent list passes, so callers still test contains() before they walk it.
  Status list(const Json& j, const char* key, const std::string& where) const {
    if (j.contains(key) && !j[key].is_array()) return fail(where, std::string("field '") + key + "': expected a list");
    return success();
  }

  // The order matters: transitions look up parameters and states by name, and the channel masks at
  // the end need the full list of paths.
  Status run(const Json& doc) {
    if (!doc.is_object()) return fail("", "expected an object");
    if (auto s = onlyKeys(doc, {"parameters", "states", "defaultState", "transitions"}, ""); !s) return s;
    for (const char* key : {"parameters", "states", "transitions"})
      if (auto s = list(doc, key, ""); !s) return s;
    if (doc.contains("parameters"))
      for (size_t i = 0; i < doc["parameters"].size(); ++i)
        if (auto s = parameter(doc["parameters"][i], "parameters[" + std::to_string(i) + "]"); !s) return s;
    if (!doc.contains("states") || doc["states"].empty()) return fail("", "field 'states': expected at least one state");
    for (size_t i = 0; i < doc["states"].size(); ++i)
      if (auto s = state(doc["states"][i], "states[" + std::to_string(i) + "]"); !s) return s;
    // Looked up after every state is read, so it may name any of them, wherever it stands in the
    // file.
    if (doc.contains("defaultState")) {
      std::string name;
      if (auto s = text(doc, "defaultState", "", name); !s) return s;
      int index = out.findState(name);
      if (index < 0) return fail("", "field 'defaultState' names the missing state '" + name + "'");
      out.defaultState = static_cast<size_t>(index);
    }
    if (doc.contains("transitions"))
      for (size_t i = 0; i < doc["transitions"].size(); ++i)
        if (auto s = transition(doc["transitions"][i], "transitions[" + std::to_string(i) + "]"); !s) return s;
    // Every state gets one mask per path of the whole controller, 0 where it has no track, because
    // Animator::enter() indexes the masks by binding. If one state moves "arm" and a later one
    // "leg", the first still needs an entry for "leg". Several tracks of one state on the same
    // path are merged into one mask.
    for (Ctl::State& st : out.states) {
      st.channels.assign(out.paths.size(), 0);
      for (const Ctl::Track& t : st.tracks)
        st.channels[t.path] |= static_cast<uint8_t>((t.position.empty() ? 0 : Ctl::kPosition) |
                                                    (t.rotation.empty() ? 0 : Ctl::kRotation) |
                                                    (t.scale.empty() ? 0 : Ctl::kScale));
    }
    return success();
  }

  Status parameter(const Json& j, const std::string& where) {
    if (!j.is_object()) return fail(where, "expected {\"name\": .., \"type\": \"bool\", \"int\" or \"trigger\"}");
    if (auto s = onlyKeys(j, {"name", "type", "default"}, where); !s) return s;
    Ctl::Parameter p;
    if (auto s = text(j, "name", where, p.name); !s) return s;
    // Names must be unique, since findParameter() returns the first match and a second one could
    // never be reached.
    if (out.findParameter(p.name) >= 0) return fail(where, "a second parameter named '" + p.name + "'");
    std::string type;
    if (auto s = text(j, "type", where, type); !s) return s;
    // Once the name is known, messages carry it next to the index.
    const std::string named = where + " '" + p.name + "'";
    if (type == "bool") {
      p.type = Ctl::ParamType::Bool;
      if (j.contains("default")) {
        if (!j["default"].is_boolean()) return fail(named, "field 'default': expected a boolean");
        p.defaultValue = j["default"].get<bool>() ? 1 : 0;
      }
    } else if (type == "int") {
      p.type = Ctl::ParamType::Int;
      if (j.contains("default")) {
        if (!readField(j["default"], p.defaultValue))
          return fail(named, "field 'default': expected a whole number");
      }
    } else if (type == "trigger") {
      p.type = Ctl::ParamType::Trigger;
      if (j.contains("default")) return fail(named, "a trigger has no default");
    } else {
      return fail(named, "field 'type': expected \"bool\", \"int\" or \"trigger\"");
    }
    out.parameters.push_back(std::move(p));
    return success();
  }

  // The state is added to the controller only at the end, so the check for a second name compares
  // it with earlier states and not with itself.
  Status state(const Json& j, const std::string& where) {
    if (!j.is_object()) return fail(where, "expected {\"name\": .., \"length\": seconds, ...}");
    if (auto s = onlyKeys(j, {"name", "length", "loop", "tracks", "events"}, where); !s) return s;
    Ctl::State st;
    if (auto s = text(j, "name", where, st.name); !s) return s;
    if (out.findState(st.name) >= 0) return fail(where, "a second state named '" + st.name + "'");
    const std::string named = where + " '" + st.name + "'";
    if (auto s = number(j, "length", named, st.length); !s) return s;
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) return fail(named, "field 'loop': expected a boolean");
      st.loop = j["loop"].get<bool>();
    }
    // A length of 0 is fine for a state that holds a still pose, but a loop wraps its time by the
    // length and so needs one above 0.
    if (st.length < 0.0 || (st.loop && st.length == 0.0))
      return fail(named, st.loop ? "a looping state needs a length above 0" : "field 'length': expected 0 or more");
    for (const char* key : {"tracks", "events"})
      if (auto s = list(j, key, named); !s) return s;
    if (j.contains("tracks"))
      for (size_t i = 0; i < j["tracks"].size(); ++i)
        if (auto s = track(j["tracks"][i], named + ": tracks[" + std::to_string(i) + "]", st); !s) return s;
    if (j.contains("events"))
      for (size_t i = 0; i < j["events"].size(); ++i) {
        const Json& e = j["events"][i];
        const std::string at = named + ": events[" + std::to_string(i) + "]";
        if (!e.is_object()) return fail(at, "expected {\"time\": seconds, \"method\": name}");
        if (auto s = onlyKeys(e, {"time", "method"}, at); !s) return s;
        Ctl::Event ev;
        if (auto s = number(e, "time", at, ev.time); !s) return s;
        if (auto s = text(e, "method", at, ev.method); !s) return s;
        // Both ends count as within the clip. In a 2 second loop, an event at 2 falls on the same
        // moment as the next pass's event at 0.
        if (ev.time < 0.0 || ev.time > st.length) return fail(at, "field 'time': expected a time within the clip");
        if (ev.method.empty()) return fail(at, "field 'method': expected a method name");
        st.events.push_back(std::move(ev));
      }
    // fireEvents() walks the list as it stands, so this sort makes events that fall in one step
    // run in time order. Events at the same time keep their file order.
    std::stable_sort(st.events.begin(), st.events.end(),
                     [](const Ctl::Event& a, const Ctl::Event& b) { return a.time < b.time; });
    out.states.push_back(std::move(st));
    return success();
  }

  Status track(const Json& j, const std::string& where, Ctl::State& st) {
    if (!j.is_object()) return fail(where, "expected {\"path\": child path, \"keys\": [...]}");
    if (auto s = onlyKeys(j, {"path", "keys"}, where); !s) return s;
    std::string path;
    if (auto s = text(j, "path", where, path); !s) return s;
    if (!j.contains("keys") || !j["keys"].is_array()) return fail(where, "field 'keys': expected a list");
    Ctl::Track t;
    // Paths are shared by all states, so two states that animate the same child use one index and
    // therefore one binding and one rest pose. For a new path the distance equals the list's size,
    // which is the index push_back gives it. It is worked out first because push_back may
    // invalidate the iterator.
    auto known = std::find(out.paths.begin(), out.paths.end(), path);
    t.path = static_cast<size_t>(known - out.paths.begin());
    if (known == out.paths.end()) out.paths.push_back(path);
    for (size_t i = 0; i < j["keys"].size(); ++i) {
      const Json& k = j["keys"][i];
      const std::string at = where + ": keys[" + std::to_string(i) + "]";
      if (!k.is_object()) return fail(at, "expected {\"time\": seconds, \"position\"/\"rotation\"/\"scale\": [x, y, z]}");
      if (auto s = onlyKeys(k, {"time", "position", "rotation", "scale"}, at); !s) return s;
      double time = 0.0;
      if (auto s = number(k, "time", at, time); !s) return s;
      // A key may lie past the end of the clip. pose() does not sample beyond the length, so such
      // a key only shapes the movement towards it.
      if (time < 0.0) return fail(at, "field 'time': expected 0 or more");
      const std::pair<const char*, std::vector<Ctl::VecKey>*> channels[] = {
          {"position", &t.position}, {"rotation", &t.rotation}, {"scale", &t.scale}};
      // One key may set several channels, and each goes to its own list. Keys with only a position
      // at 0 and both position and scale at 1 give two position keys and one scale key. A channel
      // no key mentions stays empty, and the animator leaves it alone.
      for (auto [key, keys] : channels) {
        if (!k.contains(key)) continue;
        Vec3 v{0.0f};
        if (!readField(k[key], v))
          return fail(at, std::string("field '") + key + "': expected a list of 3 numbers");
        keys->push_back({static_cast<float>(time), v});
      }
    }
    // sampleKeys() searches by halving and needs ascending times. The stable sort keeps keys at
    // equal times in file order, which decides the value after a jump.
    for (auto* keys : {&t.position, &t.rotation, &t.scale})
      std::stable_sort(keys->begin(), keys->end(), [](const Ctl::VecKey& a, const Ctl::VecKey& b) { return a.time < b.time; });
    st.tracks.push_back(std::move(t));
    return success();
  }

  Status transition(const Json& j, const std::string& where) {
    if (!j.is_object()) return fail(where, "expected {\"from\": state or \"any\", \"to\": state, ...}");
    if (auto s = onlyKeys(j, {"from", "to", "conditions", "exitTime"}, where); !s) return s;
    Ctl::Transition t;
    std::string from, to;
    if (auto s = text(j, "from", where, from); !s) return s;
    if (auto s = text(j, "to", where, to); !s) return s;
    // The word "any" is tested before the state names, so as a source it does not mean a state
    // called that.
    if (from != "any") {
      t.from = out.findState(from);
      if (t.from < 0) return fail(where, "field 'from' names the missing state '" + from + "'");
    }
    int target = out.findState(to);
    if (target < 0) return fail(where, "field 'to' names the missing state '" + to + "'");
    t.to = static_cast<size_t>(target);
    if (j.contains("exitTime")) {
      double exit = 0.0;
      if (auto s = number(j, "exitTime", where, exit); !s) return s;
      // Values above 1 are allowed and mean more than one clip length.
      if (exit < 0.0) return fail(where, "field 'exitTime': expected 0 or more");
      t.exitTime = exit;
    }
    if (auto s = list(j, "conditions", where); !s) return s;
    if (j.contains("conditions"))
      for (size_t i = 0; i < j["conditions"].size(); ++i)
        if (auto s = condition(j["conditions"][i], where + ": conditions[" + std::to_string(i) + "]", t); !s) return s;
    // Kept in file order, which is the priority among transitions that hold in the same step.
    out.transitions.push_back(std::move(t));
    return success();
  }

  // Adds one test to the transition, and all of its tests must hold together. Which fields are
  // allowed depends on the parameter's type, so the parameter is looked up first.
  Status condition(const Json& j, const std::string& where, Ctl::Transition& t) {
    if (!j.is_object()) return fail(where, "expected {\"param\": name, \"equals\"/\"greater\"/\"less\": value}");
    if (auto s = onlyKeys(j, {"param", "equals", "greater", "less"}, where); !s) return s;
    std::string name;
    if (auto s = text(j, "param", where, name); !s) return s;
    int index = out.findParameter(name);
    if (index < 0) return fail(where, "field 'param' names the missing parameter '" + name + "'");
    const Ctl::Parameter& p = out.parameters[static_cast<size_t>(index)];
    Ctl::Condition c;
    c.parameter = static_cast<size_t>(index);
    // Counts the value fields present. An int with both "greater": 2 and "less": 5 counts 2 and is
    // refused; a range is written as two conditions on the same parameter, here holding for 3 and
    // 4.
    const int tests = static_cast<int>(j.contains("equals")) + j.contains("greater") + j.contains("less");
    switch (p.type) {
      case Ctl::ParamType::Trigger:
        if (tests != 0) return fail(where, "trigger '" + name + "' takes no value: it holds while set");
        c.test = Ctl::Test::TriggerSet;
        break;
      case Ctl::ParamType::Bool:
        if (tests != 1 || !j.contains("equals") || !j["equals"].is_boolean())
          return fail(where, "bool '" + name + "' expects \"equals\": true or false");
        c.value = j["equals"].get<bool>() ? 1 : 0;
        break;
      case Ctl::ParamType::Int: {
        if (tests != 1) return fail(where, "int '" + name + "' expects one of \"equals\", \"greater\", \"less\"");
        const char* key = j.contains("equals") ? "equals" : j.contains("greater") ? "greater" : "less";
        if (!readField(j[key], c.value))
          return fail(where, std::string("field '") + key + "': expected a whole number");
        // The first letter is enough to tell the three field names apart.
        c.test = key[0] == 'e' ? Ctl::Test::Equals : key[0] == 'g' ? Ctl::Test::Greater : Ctl::Test::Less;
        break;
      }
    }
    t.conditions.push_back(c);
    return success();
  }
};

// Returns either a complete controller or the first error. The file name is stored as well, since
// the animator's own error lines quote it.
Result<ControllerPtr> parseAnimatorController(const Json& doc, const std::string& file) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->file = file;
  Parser parser{file, *ctl};
  if (Status s = parser.run(doc); !s) return Error{s.error()};
  return ControllerPtr(std::move(ctl));
}

}  // namespace

Result<ControllerPtr> loadAnimatorController(const std::string& path) {
  auto doc = readJsonFile(path);
  if (!doc) return Error{doc.error()};
  return parseAnimatorController(*doc, path);
}

Result<std::string> animatorControllerPath(const std::string& assetDir, std::string_view name) {
  std::string file(name);
  // "rooster" becomes "rooster.json", while a name that already ends so stays as it is. The size
  // test comes first because size() - 5 would wrap around for a shorter name and compare() would
  // throw.
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  return dataFilePath(assetDir + "/animators", file);
}

}  // namespace engine
