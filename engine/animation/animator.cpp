/*
 * Plays a controller's states on the children of one object. Loading or receiving a controller
 * leads to begin(), which sizes the per-run arrays and enters the default state; from then on
 * frameStep() advances the elapsed time, poses, fires events and tests transitions, in that order.
 * The setters only store parameter values, which the next transition test reads. All times are
 * kept as whole clock units, and everything a copy needs sits in run_, while the controller itself
 * is shared.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
using Ctl = AnimatorController;

const char* typeName(Ctl::ParamType t) {
  switch (t) {
    case Ctl::ParamType::Bool: return "a bool";
    case Ctl::ParamType::Int: return "an int";
    case Ctl::ParamType::Trigger: return "a trigger";
  }
  return "?";
}
}  // namespace

void Animator::describe(KindBuilder<Animator>& k) { k.property("controller", &Animator::setController); }

// woke_ and unreceived_ are not taken over. hasRest stays set in the copied bindings, so the copy
// goes back to the original's rest poses and does not record its own.
Animator& Animator::operator=(const Animator& other) {
  Component::operator=(other);
  run_ = other.run_;
  // Rest poses carry over; the targets are the copy's own children, found anew.
  for (Binding& b : run_.bindings) b.target = nullptr;
  return *this;
}

void Animator::setController(const std::string& name) {
  run_.controllerName = name;
  // Before wake() only the name is kept, and wake() does the loading.
  if (woke_) load();
}

// A null controller leaves the animator idle with its children back at rest.
void Animator::setControllerData(ControllerPtr controller) {
  // Has to come before begin(), which overwrites the bindings and with them the rest poses.
  restoreAll();
  run_.controller.reset();
  if (controller) begin(std::move(controller));
}

void Animator::wake() {
  woke_ = true;
  // A controller may be here already, through setControllerData() or a copy; loading again would
  // throw its progress away.
  if (!run_.controller) load();
}

void Animator::load() {
  restoreAll();
  run_.controller.reset();
  if (run_.controllerName.empty()) return;
  auto path = animatorControllerPath(object().world().assetDir(), run_.controllerName);
  auto loaded = path ? loadAnimatorController(path.value()) : Result<ControllerPtr>(Error{path.error()});
  if (!loaded) {
    object().world().log().error("Animator on '" + object().name() + "': " + loaded.error());
    return;
  }
  begin(std::move(loaded.value()));
}

// Sets up the arrays that run parallel to the controller's: values[i] belongs to parameters[i] and
// bindings[p] to paths[p]. enter() comes last because it indexes the bindings and poses at once.
void Animator::begin(ControllerPtr controller) {
  run_.controller = std::move(controller);
  run_.values.clear();
  for (const auto& p : run_.controller->parameters) run_.values.push_back(p.defaultValue);
  run_.bindings.assign(run_.controller->paths.size(), Binding{});
  unreceived_.clear();
  enter(run_.controller->defaultState);
}

// Puts back only the channels that were written, so a scale set by other code survives a clip that
// only moves. Bindings whose child is gone are skipped.
void Animator::restoreAll() {
  for (Binding& b : run_.bindings) {
    GameObject* o = b.target.get();
    if (!o || !b.moved) continue;
    Transform& t = o->transform();
    if (b.moved & Ctl::kPosition) t.setLocalPosition(b.restPosition);
    if (b.moved & Ctl::kRotation) t.setLocalRotation(b.restRotation);
    if (b.moved & Ctl::kScale) t.setLocalScale(b.restScale);
    b.moved = 0;
  }
}

void Animator::enter(size_t state) {
  run_.state = state;
  run_.elapsed = 0;
  run_.freshState = true;
  // Counts re-entry of the same state too, which the state index alone would not show.
  ++run_.entries;
  const Ctl::State& s = run_.controller->states[state];
  for (size_t p = 0; p < run_.bindings.size(); ++p) {
    Binding& b = run_.bindings[p];
    // The channels the old state wrote and the new one leaves alone. If position and rotation were
    // moved and the new state animates position, only rotation goes back to rest.
    const uint8_t drop = static_cast<uint8_t>(b.moved & ~s.channels[p]);
    if (!drop) continue;
    if (GameObject* o = resolve(p)) {
      Transform& t = o->transform();
      if (drop & Ctl::kPosition) t.setLocalPosition(b.restPosition);
      if (drop & Ctl::kRotation) t.setLocalRotation(b.restRotation);
      if (drop & Ctl::kScale) t.setLocalScale(b.restScale);
    }
    b.moved = static_cast<uint8_t>(b.moved & ~drop);
  }
  // Shows the new state's first pose right away instead of one step later.
  pose();
}

int64_t Animator::lengthUnits() const { return Clock::toUnits(run_.controller->states[run_.state].length); }

// Finds a child on first use and keeps the reference until the child goes away. The rest pose is
// taken once per binding, before the first write; a replacement child found later under the same
// path is given the first one's rest pose.
GameObject* Animator::resolve(size_t path) {
  Binding& b = run_.bindings[path];
  if (GameObject* o = b.target.get()) return o;
  GameObject* o = object().descendant(run_.controller->paths[path]);
  if (!o) return nullptr;
  b.target = o;
  if (!b.hasRest) {
    b.hasRest = true;
    b.restPosition = o->transform().localPosition();
    b.restRotation = o->transform().localRotation();
    b.restScale = o->transform().localScale();
  }
  return o;
}

void Animator::pose() {
  const Ctl::State& s = run_.controller->states[run_.state];
  if (s.tracks.empty()) return;
  const int64_t length = lengthUnits();
  // With a length of 100 units and 250 elapsed, a loop samples at 50 and a single clip holds at
  // 100. The lower bound of 1 avoids a division by zero when a tiny length converts to 0 units.
  const int64_t at = s.loop ? run_.elapsed % std::max<int64_t>(1, length) : std::min(run_.elapsed, length);
  const float time = static_cast<float>(Clock::toSeconds(at));
  for (const Ctl::Track& track : s.tracks) {
    GameObject* o = resolve(track.path);
    if (!o) continue;
    Binding& b = run_.bindings[track.path];
    Transform& t = o->transform();
    if (!track.position.empty()) {
      t.setLocalPosition(sampleKeys(track.position, time));
      b.moved |= Ctl::kPosition;
    }
    if (!track.rotation.empty()) {
      // Euler angles interpolate as numbers, so a key pair 0 -> 360 spins once.
      t.setLocalRotation(fromEuler(sampleKeys(track.rotation, time)));
      b.moved |= Ctl::kRotation;
    }
    if (!track.scale.empty()) {
      t.setLocalScale(sampleKeys(track.scale, time));
      b.moved |= Ctl::kScale;
    }
  }
}

void Animator::frameStep() {
  if (!run_.controller) return;
  const int64_t units = Clock::toUnits(object().world().clock().deltaTime());
  // Leaves freshState set while time stands still, so an event at 0 waits for the first step that
  // moves.
  if (units <= 0) return;
  const int64_t from = run_.elapsed;
  run_.elapsed += units;
  pose();
  // After an event has changed what plays, the transitions wait for the next step.
  if (!fireEvents(from, run_.elapsed)) return;
  stepTransitions();
}

bool Animator::fireEvents(int64_t from, int64_t to) {
  const bool includeFrom = run_.freshState;
  run_.freshState = false;
  // Kept alive while events run: one of them may replace the controller.
  const ControllerPtr keep = run_.controller;
  const Ctl::State& s = keep->states[run_.state];
  if (s.events.empty()) return true;
  const uint64_t entry = run_.entries;
  // The window leaves out its start and includes its end, so steps 0 to 10 and 10 to 20 fire an
  // event at 10 once, in the first. Only a fresh state counts its start as well.
  auto inWindow = [&](int64_t moment) { return (moment > from || (includeFrom && moment == from)) && moment <= to; };
  // Both comparisons are needed: play() on the current state changes only the entry count, and
  // setting a null controller changes only the pointer.
  auto fire = [&](const Ctl::Event& e) {
    callEvent(e.method);
    return run_.entries == entry && run_.controller == keep && isActiveAndEnabled();
  };
  if (!s.loop) {
    for (const Ctl::Event& e : s.events)
      if (inWindow(Clock::toUnits(e.time)) && !fire(e)) return false;
    return true;
  }
  const int64_t length = std::max<int64_t>(1, Clock::toUnits(s.length));
  // Each pass repeats the events one length later. With length 100 and a step from 250 to 420,
  // passes 2 to 4 are tried; an event at 30 falls on 230, 330 and 430, and only 330 is in the
  // window. At most the last 64 passes are tried.
  const int64_t last = to / length;
  // A huge step over a tiny clip fires a bounded number of passes.
  for (int64_t pass = std::max(from / length, last - 63); pass <= last; ++pass)
    for (const Ctl::Event& e : s.events)
      if (inWindow(pass * length + Clock::toUnits(e.time)) && !fire(e)) return false;
  return true;
}

bool Animator::callEvent(const std::string& method) {
  const auto& components = object().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (const MethodInfo* m = c.kind() ? c.kind()->findMethod(method) : nullptr) {
      m->call(c, MethodArg{});
      return true;
    }
  }
  // insert() reports true only the first time, so a looping clip logs a missing method once until
  // begin() clears the set.
  if (unreceived_.insert(method).second)
    object().world().log().error("Animator on '" + object().name() + "': no component has a method '" + method +
                                  "' for an event of state '" + run_.controller->states[run_.state].name + "' in " +
                                  run_.controller->file);
  return false;
}

bool Animator::holds(const Ctl::Transition& t) const {
  // The exit time is a multiple of the clip length, and elapsed is not wrapped: 1.5 on a 2 second
  // clip holds from 3 seconds on, looping or not.
  if (t.exitTime && run_.elapsed < Clock::toUnits(*t.exitTime * run_.controller->states[run_.state].length)) return false;
  for (const Ctl::Condition& c : t.conditions) {
    const int32_t v = run_.values[c.parameter];
    switch (c.test) {
      case Ctl::Test::Equals:
        if (v != c.value) return false;
        break;
      case Ctl::Test::Greater:
        if (!(v > c.value)) return false;
        break;
      case Ctl::Test::Less:
        if (!(v < c.value)) return false;
        break;
      case Ctl::Test::TriggerSet:
        if (!v) return false;
        break;
    }
  }
  return true;
}

bool Animator::stepTransitions() {
  const int current = static_cast<int>(run_.state);
  for (bool any : {true, false})
    for (const Ctl::Transition& t : run_.controller->transitions) {
      if (any ? (t.from != Ctl::kAnyState || static_cast<int>(t.to) == current) : t.from != current) continue;
      if (!holds(t)) continue;
      // Only the triggers of the transition that fires are used up; other set triggers stay until
      // a later transition or resetTrigger() clears them.
      for (const Ctl::Condition& c : t.conditions)
        if (c.test == Ctl::Test::TriggerSet) run_.values[c.parameter] = 0;
      enter(t.to);
      return true;
    }
  return false;
}

// Shared check of the parameter accessors. Callers treat -1 as nothing to do, so setters change
// nothing and getters return false or 0.
int Animator::paramIndex(std::string_view name, std::initializer_list<Ctl::ParamType> types, const char* wanted) const {
  if (!run_.controller) return -1;  // the load already wrote its error line
  const int i = run_.controller->findParameter(name);
  Log& log = object().world().log();
  const std::string who = "Animator on '" + object().name() + "': ";
  if (i < 0) {
    log.error(who + "no parameter '" + std::string(name) + "' in " + run_.controller->file);
    return -1;
  }
  const Ctl::ParamType type = run_.controller->parameters[static_cast<size_t>(i)].type;
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    log.error(who + "parameter '" + std::string(name) + "' in " + run_.controller->file + " is " + typeName(type) +
              ", not " + wanted);
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = paramIndex(name, {Ctl::ParamType::Bool}, "a bool"); i >= 0) run_.values[static_cast<size_t>(i)] = value ? 1 : 0;
}

void Animator::setInteger(std::string_view name, int32_t value) {
  if (int i = paramIndex(name, {Ctl::ParamType::Int}, "an int"); i >= 0) run_.values[static_cast<size_t>(i)] = value;
}

void Animator::setTrigger(std::string_view name) {
  if (int i = paramIndex(name, {Ctl::ParamType::Trigger}, "a trigger"); i >= 0) run_.values[static_cast<size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
  if (int i = paramIndex(name, {Ctl::ParamType::Trigger}, "a trigger"); i >= 0) run_.values[static_cast<size_t>(i)] = 0;
}

bool Animator::getBool(std::string_view name) const {
  int i = paramIndex(name, {Ctl::ParamType::Bool, Ctl::ParamType::Trigger}, "a bool");
  return i >= 0 && run_.values[static_cast<size_t>(i)] != 0;
}

int32_t Animator::getInteger(std::string_view name) const {
  int i = paramIndex(name, {Ctl::ParamType::Int}, "an int");
  return i >= 0 ? run_.values[static_cast<size_t>(i)] : 0;
}

void Animator::play(std::string_view state) {
  if (!run_.controller) return;
  const int i = run_.controller->findState(state);
  if (i < 0) {
    object().world().log().error("Animator on '" + object().name() + "': no state '" + std::string(state) + "' in " +
                                  run_.controller->file);
    return;
  }
  // Naming the current state restarts it. Parameters and set triggers keep their values.
  enter(static_cast<size_t>(i));
}

const std::string& Animator::currentStateName() const {
  // Static so that the returned reference stays valid after the call.
  static const std::string none;
  return run_.controller ? run_.controller->states[run_.state].name : none;
}

float Animator::timeInState() const { return run_.controller ? static_cast<float>(Clock::toSeconds(run_.elapsed)) : 0.0f; }

float Animator::normalizedTime() const {
  if (!run_.controller) return 0.0f;
  const int64_t length = lengthUnits();
  // Runs past 1, also for loops: 5 seconds into a 2 second clip gives 2.5.
  return length > 0 ? static_cast<float>(static_cast<double>(run_.elapsed) / static_cast<double>(length)) : 1.0f;
}

}  // namespace engine
