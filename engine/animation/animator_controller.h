#pragma once
// The data of an Animator: parameters, states with their key frames and
// events, and the transitions between states. Read from a JSON file under
// assets/animators/:
//
//   {"parameters": [{"name": "Run", "type": "bool", "default": false},
//                   {"name": "Pick", "type": "int"}, {"name": "Hop", "type": "trigger"}],
//    "defaultState": "idle",
//    "states": [
//      {"name": "idle", "length": 1, "loop": true},
//      {"name": "walk", "length": 0.8, "loop": true,
//       "tracks": [{"path": "Body/Head", "keys": [
//         {"time": 0, "position": [0, 1, 0.3], "rotation": [0, 0, 0]},
//         {"time": 0.4, "position": [0, 0.9, 0.35], "rotation": [15, 0, 0], "scale": [1, 1, 1]}]}],
//       "events": [{"time": 0.4, "method": "Step"}]},
//      {"name": "hop", "length": 0.5}],
//    "transitions": [
//      {"from": "idle", "to": "walk", "conditions": [{"param": "Run", "equals": true}]},
//      {"from": "any", "to": "hop", "conditions": [{"param": "Hop"}, {"param": "Pick", "greater": 2}]},
//      {"from": "hop", "to": "idle", "exitTime": 1}]}
//
// Times are seconds into the state's clip; "loop" is false and the default
// state the first one unless given; unknown fields are refused. A track's
// path names a child by names from the animated object ("" is the object
// itself). Keys set local values outright (rotations as Euler degrees), not
// offsets from the rest pose. Each of position, rotation and scale is
// interpolated linearly between the keys that give it, and held before the
// first and after the last. Conditions: a bool or int takes "equals", an int also
// "greater" or "less" (strict); a trigger takes nothing and holds while set.
// "exitTime" is a fraction of the clip (above 1 on looping clips means a
// later pass).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/math/math.h"

namespace engine {

struct AnimatorController {
  enum class ParamType { Bool, Int, Trigger };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Bool;
    int32_t defaultValue = 0;  // bools and triggers: 0 or 1
  };

  struct VecKey {
    float time = 0.0f;
    Vec3 value{0.0f};
  };
  enum Channel : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
  struct Track {
    size_t path = 0;  // index into `paths`
    std::vector<VecKey> position, rotation, scale;
  };
  // Clip times are doubles so that 0.8 s reads as exactly 48 ticks.
  struct Event {
    double time = 0.0;
    std::string method;
  };
  struct State {
    std::string name;
    double length = 0.0;  // seconds
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;  // sorted by time
    // Per path: the channels this state moves.
    std::vector<uint8_t> channels;
  };

  enum class Test { Equals, Greater, Less, TriggerSet };
  struct Condition {
    size_t parameter = 0;
    Test test = Test::Equals;
    int32_t value = 0;
  };
  static constexpr int kAnyState = -1;
  struct Transition {
    int from = kAnyState;  // a state index or kAnyState
    size_t to = 0;
    std::vector<Condition> conditions;
    std::optional<double> exitTime;
  };

  std::string file;  // where it was read from, for messages
  std::vector<std::string> paths;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  size_t defaultState = 0;

  // -1 when absent.
  int findState(std::string_view name) const;
  int findParameter(std::string_view name) const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

// Reads and checks the whole file; errors start with `path` and name the
// missing state or parameter.
Result<ControllerPtr> loadAnimatorController(const std::string& path);
// The file of a controller name ("rooster" or "rooster.json") under the
// asset folder `assetDir`; a name that leads out of the folder is an error.
Result<std::string> animatorControllerPath(const std::string& assetDir, std::string_view name);

// A channel's value at `time`; the keys are sorted and not empty.
Vec3 sampleKeys(const std::vector<AnimatorController::VecKey>& keys, float time);

}  // namespace engine
