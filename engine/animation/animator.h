#pragma once
// A state machine that animates its object's children (format in
// engine/animation/animator_controller.h). It follows game time: it stands
// still at time scale 0, while disabled and while its object is off, and
// carries on from there.
//
// Each frame step, in order: the clip moves on and poses the children, the
// events it passed fire, then the first transition whose conditions hold
// fires ("any" transitions first, then the current state's, each in file
// order), consuming the triggers it tested. One transition a step at most;
// an "any" transition never re-enters the state that plays. Entering a
// state puts back the rest pose of what the old state moved and the new one
// does not.
//
// An event at time e fires in the step that takes the clip to e or past it
// (an event at 0 in the first step), once a pass, on the first component of
// the object whose kind has a method of that name.
//
// A missing or faulty controller file writes one error line naming the file
// and the fault; the animator then does nothing. Children that are not there
// (yet) are skipped and looked up again in the next step.

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Animator : public Component {
 public:
  static void describe(KindBuilder<Animator>& k);

  Animator() = default;
  // A copy carries on in the same state, with the copy's own children.
  Animator& operator=(const Animator& other);

  // A name under assets/animators ("rooster"); loads now when woken, else at
  // wake. Starts the default state with the parameters' defaults.
  void setController(const std::string& name);
  const std::string& controller() const { return run_.controllerName; }
  // Whether a controller is loaded and working.
  bool loaded() const { return run_.controller != nullptr; }
  // Whether the loaded controller has a parameter of that name (asks
  // without the error line an unknown name writes elsewhere).
  bool hasParameter(std::string_view name) const { return run_.controller && run_.controller->findParameter(name) >= 0; }
  // Uses an already loaded controller.
  void setControllerData(ControllerPtr controller);

  // An unknown name or one of another type writes an error line.
  void setBool(std::string_view name, bool value);
  void setInteger(std::string_view name, int32_t value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  // Triggers read as bools: whether set.
  bool getBool(std::string_view name) const;
  int32_t getInteger(std::string_view name) const;

  // Jumps to a state from its start; an unknown name writes an error line.
  void play(std::string_view state);
  // Empty when nothing is loaded.
  const std::string& currentStateName() const;
  bool isInState(std::string_view name) const { return run_.controller && currentStateName() == name; }
  // Seconds since the state began (not wrapped for looping clips).
  float timeInState() const;
  // timeInState over the clip length; 1 for a clip of no length.
  float normalizedTime() const;

 protected:
  void wake() override;
  void frameStep() override;

 private:
  // An animated transform, found by path, and its pose before the animator
  // first moved it.
  struct Binding {
    ObjectRef target;
    bool hasRest = false;
    Vec3 restPosition{0.0f};
    Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 restScale{1.0f};
    uint8_t moved = 0;  // channels written since the rest pose was taken
  };

  void load();
  void begin(ControllerPtr controller);
  void enter(size_t state);
  void pose();
  // False when an event changed what plays or switched the animator off.
  bool fireEvents(int64_t from, int64_t to);
  bool callEvent(const std::string& method);
  bool stepTransitions();
  bool holds(const AnimatorController::Transition& t) const;
  GameObject* resolve(size_t path);
  void restoreAll();
  // The parameter of that name and one of the types, or -1 (after an error
  // line when a controller is loaded).
  int paramIndex(std::string_view name, std::initializer_list<AnimatorController::ParamType> types,
                 const char* wanted) const;
  int64_t lengthUnits() const;

  // All that a copy carries on with (its bindings' targets found anew).
  struct Run {
    std::string controllerName;
    ControllerPtr controller;
    std::vector<int32_t> values;
    std::vector<Binding> bindings;
    size_t state = 0;
    int64_t elapsed = 0;     // clock units in the state
    bool freshState = true;  // the next step's event window includes time 0
    uint64_t entries = 0;    // counts state entries, to notice changes made by events
  };
  Run run_;
  bool woke_ = false;
  std::set<std::string> unreceived_;  // event methods already reported missing
};

}  // namespace engine
