#include "engine/animation/animator.h"

#include <algorithm>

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

Animator& Animator::operator=(const Animator& other) {
  Component::operator=(other);
  controllerName_ = other.controllerName_;
  controller_ = other.controller_;
  values_ = other.values_;
  state_ = other.state_;
  elapsed_ = other.elapsed_;
  freshState_ = other.freshState_;
  entries_ = other.entries_;
  // Rest poses carry over; the targets are the copy's own children, found anew.
  bindings_ = other.bindings_;
  for (Binding& b : bindings_) b.target = nullptr;
  return *this;
}

void Animator::setController(const std::string& name) {
  controllerName_ = name;
  if (woke_) load();
}

void Animator::setControllerData(ControllerPtr controller) {
  restoreAll();
  controller_.reset();
  if (controller) begin(std::move(controller));
}

void Animator::wake() {
  woke_ = true;
  if (!controller_) load();
}

void Animator::load() {
  restoreAll();
  controller_.reset();
  if (controllerName_.empty()) return;
  auto path = animatorControllerPath(object().world().assetDir(), controllerName_);
  auto loaded = path ? loadAnimatorController(path.value()) : Result<ControllerPtr>(Error{path.error()});
  if (!loaded) {
    object().world().log().error("Animator on '" + object().name() + "': " + loaded.error());
    return;
  }
  begin(std::move(loaded.value()));
}

void Animator::begin(ControllerPtr controller) {
  controller_ = std::move(controller);
  values_.clear();
  for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
  bindings_.assign(controller_->paths.size(), Binding{});
  unreceived_.clear();
  enter(controller_->defaultState);
}

void Animator::restoreAll() {
  for (Binding& b : bindings_) {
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
  state_ = state;
  elapsed_ = 0;
  freshState_ = true;
  ++entries_;
  const Ctl::State& s = controller_->states[state];
  for (size_t p = 0; p < bindings_.size(); ++p) {
    Binding& b = bindings_[p];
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
  pose();
}

int64_t Animator::lengthUnits() const { return Clock::toUnits(controller_->states[state_].length); }

GameObject* Animator::resolve(size_t path) {
  Binding& b = bindings_[path];
  if (GameObject* o = b.target.get()) return o;
  GameObject* o = object().descendant(controller_->paths[path]);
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
  const Ctl::State& s = controller_->states[state_];
  if (s.tracks.empty()) return;
  const int64_t length = lengthUnits();
  const int64_t at = s.loop ? elapsed_ % std::max<int64_t>(1, length) : std::min(elapsed_, length);
  const float time = static_cast<float>(Clock::toSeconds(at));
  for (const Ctl::Track& track : s.tracks) {
    GameObject* o = resolve(track.path);
    if (!o) continue;
    Binding& b = bindings_[track.path];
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
  if (!controller_) return;
  const int64_t units = Clock::toUnits(object().world().clock().deltaTime());
  if (units <= 0) return;
  const int64_t from = elapsed_;
  elapsed_ += units;
  pose();
  if (!fireEvents(from, elapsed_)) return;
  stepTransitions();
}

bool Animator::fireEvents(int64_t from, int64_t to) {
  const bool includeFrom = freshState_;
  freshState_ = false;
  // Kept alive while events run: one of them may replace the controller.
  const ControllerPtr keep = controller_;
  const Ctl::State& s = keep->states[state_];
  if (s.events.empty()) return true;
  const uint64_t entry = entries_;
  auto inWindow = [&](int64_t moment) { return (moment > from || (includeFrom && moment == from)) && moment <= to; };
  auto fire = [&](const Ctl::Event& e) {
    callEvent(e.method);
    return entries_ == entry && controller_ == keep && isActiveAndEnabled();
  };
  if (!s.loop) {
    for (const Ctl::Event& e : s.events)
      if (inWindow(Clock::toUnits(e.time)) && !fire(e)) return false;
    return true;
  }
  const int64_t length = std::max<int64_t>(1, Clock::toUnits(s.length));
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
  if (unreceived_.insert(method).second)
    object().world().log().error("Animator on '" + object().name() + "': no component has a method '" + method +
                                  "' for an event of state '" + controller_->states[state_].name + "' in " +
                                  controller_->file);
  return false;
}

bool Animator::holds(const Ctl::Transition& t) const {
  if (t.exitTime && elapsed_ < Clock::toUnits(*t.exitTime * controller_->states[state_].length)) return false;
  for (const Ctl::Condition& c : t.conditions) {
    const int32_t v = values_[c.parameter];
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
  const int current = static_cast<int>(state_);
  for (bool any : {true, false})
    for (const Ctl::Transition& t : controller_->transitions) {
      if (any ? (t.from != Ctl::kAnyState || static_cast<int>(t.to) == current) : t.from != current) continue;
      if (!holds(t)) continue;
      for (const Ctl::Condition& c : t.conditions)
        if (c.test == Ctl::Test::TriggerSet) values_[c.parameter] = 0;
      enter(t.to);
      return true;
    }
  return false;
}

int Animator::paramIndex(std::string_view name, std::initializer_list<Ctl::ParamType> types, const char* wanted) const {
  if (!controller_) return -1;  // the load already wrote its error line
  const int i = controller_->findParameter(name);
  Log& log = object().world().log();
  const std::string who = "Animator on '" + object().name() + "': ";
  if (i < 0) {
    log.error(who + "no parameter '" + std::string(name) + "' in " + controller_->file);
    return -1;
  }
  const Ctl::ParamType type = controller_->parameters[static_cast<size_t>(i)].type;
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    log.error(who + "parameter '" + std::string(name) + "' in " + controller_->file + " is " + typeName(type) +
              ", not " + wanted);
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = paramIndex(name, {Ctl::ParamType::Bool}, "a bool"); i >= 0) values_[static_cast<size_t>(i)] = value ? 1 : 0;
}

void Animator::setInteger(std::string_view name, int32_t value) {
  if (int i = paramIndex(name, {Ctl::ParamType::Int}, "an int"); i >= 0) values_[static_cast<size_t>(i)] = value;
}

void Animator::setTrigger(std::string_view name) {
  if (int i = paramIndex(name, {Ctl::ParamType::Trigger}, "a trigger"); i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
  if (int i = paramIndex(name, {Ctl::ParamType::Trigger}, "a trigger"); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

bool Animator::getBool(std::string_view name) const {
  int i = paramIndex(name, {Ctl::ParamType::Bool, Ctl::ParamType::Trigger}, "a bool");
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

int32_t Animator::getInteger(std::string_view name) const {
  int i = paramIndex(name, {Ctl::ParamType::Int}, "an int");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}

void Animator::play(std::string_view state) {
  if (!controller_) return;
  const int i = controller_->findState(state);
  if (i < 0) {
    object().world().log().error("Animator on '" + object().name() + "': no state '" + std::string(state) + "' in " +
                                  controller_->file);
    return;
  }
  enter(static_cast<size_t>(i));
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return controller_ ? controller_->states[state_].name : none;
}

float Animator::timeInState() const { return controller_ ? static_cast<float>(Clock::toSeconds(elapsed_)) : 0.0f; }

float Animator::normalizedTime() const {
  if (!controller_) return 0.0f;
  const int64_t length = lengthUnits();
  return length > 0 ? static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(length)) : 1.0f;
}

}  // namespace engine
