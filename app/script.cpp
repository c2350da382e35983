/*
 * Reads a script line by line, splits each line into words and carries it out against the engine.
 * run() stops at the first failure and puts the script's name and line number before the message;
 * execute() handles the commands and passes "expect" lines to expect(). Game time moves only in
 * commands that tick the engine, so checks see the state that the line before them left. Quoted
 * words carry a leading marker byte from splitWords() onwards, which quoted(), plain() and the
 * number parsers must respect.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/game.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/audio/audio_source.h"
#include "engine/controls/car_controller.h"
#include "engine/controls/walk_controller.h"
#include "engine/ui/label.h"
#include "engine/view/camera.h"
#include "engine/view/mesh_renderer.h"

namespace app {

using engine::Error;
using engine::Status;
using engine::success;

// A quote counts only at the start of a word: ab"c is one plain word, while "a"b gives two words,
// a quoted a and a plain b. An unquoted word ends at a blank or a '#', so a#b gives just a. A
// blank line or a pure comment gives an empty list, not an error.
engine::Result<std::vector<std::string>> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '#') break;  // a comment, outside quotes
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) return Error{"a double quote is not closed"};
      // Mark quoted words so that `pref` can tell "5" (a string) from 5.
      words.push_back("\x01" + word);
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#') word += line[i++];
      words.push_back(word);
    }
  }
  return words;
}

std::string printable(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: bytes from 0x80 up, as in UTF-8 text, would be negative in a signed
  // char and fall under the control test. Here they pass through unchanged, while byte 0x1b
  // becomes \x1b (high digit 1, low digit 11, which is b).
  for (unsigned char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else out += static_cast<char>(c);
  }
  return out;
}

namespace {

// Game time one wait or frames line may run.
constexpr int64_t kMaxWaitSeconds = 24 * 60 * 60;

bool quoted(const std::string& w) { return !w.empty() && w[0] == '\x01'; }
std::string plain(const std::string& w) { return quoted(w) ? w.substr(1) : w; }

// A quoted word is never a number, which keeps "12" apart from 12. The whole word must be used up,
// so 12x fails although out has then already been written; callers may use out only after true.
bool parseInt(const std::string& w, int64_t& out) {
  if (quoted(w) || w.empty()) return false;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && p == w.data() + w.size();
}

bool parseNumber(const std::string& w, double& out) {
  if (quoted(w) || w.empty()) return false;
  char* end = nullptr;
  out = std::strtod(w.c_str(), &end);
  // Refuses trailing text as well as "inf", "nan" and overflowing values such as 1e999, all of
  // which strtod itself accepts.
  return end == w.c_str() + w.size() && std::isfinite(out);
}

Error needs(const std::string& command, const char* what) { return Error{command + " needs " + what}; }

// Any object of that name, switched on or off.
// `name` may be "Parent/Name" for one of several objects of the same name.
engine::GameObject* findAny(engine::World& world, const std::string& name) {
  // "Yard/Gate" is cut at the slash into the parent Yard and the object Gate. The cut is at the
  // last slash and only the direct parent is compared, so "A/B/C" asks for a C whose parent is
  // called "A/B". The first match in the world's order wins.
  const size_t slash = name.rfind('/');
  const std::string own = slash == std::string::npos ? name : name.substr(slash + 1);
  for (engine::GameObject* o : world.objects()) {
    if (o->destroyed() || o->name() != own) continue;
    if (slash == std::string::npos) return o;
    if (o->parent() && o->parent()->name() == name.substr(0, slash)) return o;
  }
  return nullptr;
}

// The car the player is driving: the first car whose driving controls are
// shown, or null.
engine::CarController* drivenCar(engine::World& world) {
  for (engine::GameObject* o : world.findAllWithTag("Car"))
    if (auto* c = o->getComponent<engine::CarController>(); c && c->isActiveAndEnabled() && c->driving()) return c;
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, Screenshot screenshot)
    : engine_(engine), screenshot_(std::move(screenshot)) {}

// Plays the stick one tick at a time, working out direction and distance afresh before each tick,
// since both the walker and the goal may move. A quit request from the game ends the walk as a
// success.
Status ScriptRunner::walkTo(const std::string& name) {
  engine::World& world = engine_.world();
  engine::GameObject* player = world.findWithTag("Player");
  if (!player) return Error{"walk-to: no active object tagged Player"};
  // References instead of raw pointers, because a tick may destroy either object; get() is asked
  // again on each round and a null ends the walk.
  engine::ObjectRef walker = player;
  engine::ObjectRef target = world.find(name);
  if (!target.get()) return Error{"walk-to: no active object named \"" + name + "\""};
  auto& input = engine_.input();
  double start = engine_.clock().time();
  int64_t startTick = engine_.clock().ticks();
  // Has to run on each way out of the loop, or the axes would stay pushed for the lines that
  // follow.
  auto stopWalking = [&] {
    input.setAxisFrom("walk-to", "Horizontal", 0.0f);
    input.setAxisFrom("walk-to", "Vertical", 0.0f);
  };
  while (true) {
    engine::GameObject* me = walker.get();
    engine::GameObject* goal = target.get();
    // Arrived when the goal was touched (it switches off), the walker left
    // its feet (a switch to driving), or it stands at the goal.
    if (!me || !goal || !me->activeInHierarchy() || !goal->activeInHierarchy()) break;
    engine::Vec3 d = goal->transform().position() - me->transform().position();
    // Height is left out, so a goal above or below the walker's feet can still be reached.
    d.y = 0.0f;
    float dist = glm::length(d);
    // Leaving here also keeps dist at 0.5 or more for the division further down.
    if (dist < 0.5f) break;
    // Two limits: 60 s of game time, and 60 * 60 * 20 = 72000 ticks. The second one ends the loop
    // even when game time does not advance.
    if (engine_.clock().time() - start >= 60.0 || engine_.clock().ticks() - startTick > 60 * 60 * 20) {
      stopWalking();
      return Error{"walk-to: did not reach \"" + name + "\" within 60 s of game time (" + std::to_string(dist) +
                   " m short)"};
    }
    // Axes against the heading the stick walks by, as a player holds them
    // from what the screen shows.
    engine::Vec3 f = engine::kForward;
    // The walker's own heading comes first, then the active camera's flattened view direction. A
    // camera that looks straight up or down has no horizontal direction, and the fixed forward
    // stands in for the zero vector.
    if (auto* walk = me->getComponent<engine::WalkController>()) {
      f = walk->heading();
    } else if (engine::Camera* cam = engine::Camera::active(world)) {
      f = engine::horizontalDirection(cam->object().transform().forward());
      if (f == engine::Vec3{0.0f}) f = engine::kForward;
    }
    // The direction to the right of f on the ground: f = (0, 0, 1) gives (1, 0, 0). With that
    // heading, a goal 4 m along x has dir = (1, 0, 0), so Horizontal becomes 1 and Vertical 0.
    engine::Vec3 r{f.z, 0.0f, -f.x};
    engine::Vec3 dir = d / dist;
    input.setAxisFrom("walk-to", "Horizontal", glm::dot(dir, r));
    input.setAxisFrom("walk-to", "Vertical", glm::dot(dir, f));
    engine_.tick();
    if (engine_.services().quitRequested) break;
  }
  stopWalking();
  return success();
}

// The same loop as walkTo(), with steering and a throttle in place of the two stick axes. Only a
// car that is being driven will do, and losing it on the way is an error unless the goal has been
// reached by then.
Status ScriptRunner::driveTo(const std::string& name) {
  engine::World& world = engine_.world();
  engine::CarController* car = drivenCar(world);
  if (!car) return Error{"drive-to: the player is not driving a car"};
  engine::Ref<engine::CarController> driven = car;
  engine::ObjectRef target = world.find(name);
  if (!target.get()) return Error{"drive-to: no active object named \"" + name + "\""};
  auto& input = engine_.input();
  auto letGo = [&] {
    input.setAxisFrom("drive-to", "Horizontal", 0.0f);
    input.setAxisFrom("drive-to", "Vertical", 0.0f);
  };
  // A copy on purpose: it is compared with the active name after each tick, to notice a change of
  // scene.
  const std::string scene = engine_.scenes().activeName();
  double start = engine_.clock().time();
  int64_t startTick = engine_.clock().ticks();
  while (true) {
    engine::CarController* me = driven.get();
    engine::GameObject* goal = target.get();
    // Arrived when the goal was touched (it switches off), the scene
    // changed, or the car stands on the goal.
    if (!goal || !goal->activeInHierarchy() || engine_.scenes().activeName() != scene) break;
    // Tested after the arrival check, so a goal that switches off or changes the scene as the
    // player leaves the car still counts as reached.
    if (!me || !me->driving()) {
      letGo();
      return Error{"drive-to: the player left the car before reaching \"" + name + "\""};
    }
    engine::Vec3 d = goal->transform().position() - me->object().transform().position();
    d.y = 0.0f;
    float dist = glm::length(d);
    if (dist < 1.5f) break;
    if (engine_.clock().time() - start >= 60.0 || engine_.clock().ticks() - startTick > 60 * 60 * 20) {
      letGo();
      return Error{"drive-to: did not reach \"" + name + "\" within 60 s of game time (" + std::to_string(dist) +
                   " m short)"};
    }
    // Steer towards the goal and slow down near it or in a sharp turn, as a
    // player holds the controls.
    engine::Vec3 f = engine::horizontalDirection(me->object().transform().forward());
    engine::Vec3 dir = d / dist;
    float cross = f.z * dir.x - f.x * dir.z;  // > 0: the goal is to the right
    // Signed angle from the car's nose to the goal, in radians: 0 straight ahead, positive to the
    // right, close to pi either way when the goal is behind. Facing (0, 0, 1) with the goal along
    // x, cross is 1 and the dot product 0, so the angle is about 1.57.
    float angle = std::atan2(cross, glm::dot(f, dir));
    // Beyond 0.8 rad the turn is taken at 5. Otherwise the speed follows the distance: 10 m asks
    // for 8, 30 m would ask for 24 and is held at 14, and 3 m would ask for 2.4 and is raised to
    // 5, so the car does not crawl to a stop before the goal.
    float wanted = std::abs(angle) > 0.8f ? 5.0f : std::clamp(dist * 0.8f, 5.0f, 14.0f);
    float speed = me->speed();
    // With 8 wanted, a speed of 7 gives full throttle, 9.5 lets the car roll and 12 pushes the
    // axis back to -1; the band of 3 keeps it from flickering between the two. Past 2.6 rad the
    // goal is nearly behind, and the throttle stays full at any speed.
    float throttle = angle > 2.6f || angle < -2.6f ? 1.0f : speed < wanted ? 1.0f : speed > wanted + 3.0f ? -1.0f : 0.0f;
    // Doubling the angle means full lock from 0.5 rad on, and softer steering as the nose comes
    // round to the goal.
    input.setAxisFrom("drive-to", "Horizontal", std::clamp(angle * 2.0f, -1.0f, 1.0f));
    input.setAxisFrom("drive-to", "Vertical", throttle);
    engine_.tick();
    if (engine_.services().quitRequested) break;
  }
  letGo();
  return success();
}

const char* ScriptRunner::help() {
  // This text is written by hand and not derived from execute() and expect(), so a command or
  // check changed there has to be changed here too.
  return R"(Script commands (one a line; '#' starts a comment; quote words with spaces):
  wait SECONDS            run the game for that much time (ticks of 1/60 s)
  frames N                run N ticks
  seed N                  reseed the shared random generator
  tap NAME                press the centre of the button on the active object NAME, through the
                          hit test as a player does (fails naming what covers it, or when it is
                          off screen or not interactable)
  axis NAME VALUE         hold an input axis ("Horizontal", "Vertical") at VALUE
  key NAME                release a key in the next tick
  net none|carrier|lan    the internet reachability the game sees
  clock YYYY-MM-DDTHH:MM:SS[.fff]   set the local wall clock (it then runs with real game time)
  ad complete|skip|fail   how every later ad ends, until the next ad line
  load SCENE              load a scene by name, as the game does
  pref KEY VALUE          write the store: 12 is an integer, "12" a string
  expect scene NAME       the active scene
  expect pref KEY VALUE   a stored value (integer, "string", or nothing for no such key)
  expect static FIELD VALUE   a field of the static game state
  expect text OBJECT TEXT the label on the active object OBJECT
  expect active OBJECT true|false   (OBJECT may be PARENT/OBJECT in the expect and teleport lines)
  expect interactable OBJECT true|false   the button on the object OBJECT takes presses (or not)
  expect shown OBJECT true|false   the object or one below it is drawn
  expect picture OBJECT NAME   the picture on the plane OBJECT (nothing for none)
  expect timescale VALUE  the game's time scale (0 while it stands still)
  expect log TEXT         some log line contains TEXT
  expect no log TEXT      no log line contains TEXT
  expect playing NAME true|false   the sound source on the active object NAME, or a source
                          of the clip NAME, is playing (or not)
  static FIELD VALUE      set a field of the static game state (LevelCounter 2, isgameplay2 true)
  walk-to NAME            walk the player to the active object NAME (fails after 60 s of game time)
  teleport NAME           put the player at the object NAME (the car, while it is driven)
  drive-to NAME           drive the car to the active object NAME (fails after 60 s of game time)
  screenshot FILE         render the current frame to a PNG (a relative FILE goes into
                          --screenshot-dir, and is skipped without it)
  dump prefs | dump scene print the store, or the scene's objects (active ones with their world
                          position x y z and yaw in degrees)
  dump static             print the static game state
  quit                    end the run
)";
}

// May run fewer than n ticks: a quit request stops it before the next one. Zero runs none.
void ScriptRunner::ticks(int64_t n) {
  for (int64_t i = 0; i < n && !engine_.services().quitRequested; ++i) engine_.tick();
}

Status ScriptRunner::run(std::istream& in, const std::string& name) {
  std::string line;
  int number = 0;
  // quit_ is tested before the read, so no further line is taken from the stream after a quit.
  while (!quit_ && std::getline(in, line)) {
    ++number;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    auto words = splitWords(line);
    if (!words) return Error{name + ":" + std::to_string(number) + ": " + words.error()};
    // Skipped lines still count in number, which keeps the reported line numbers true to the file.
    // The test also guarantees the first word that execute() reads without looking.
    if (words->empty()) continue;
    if (auto s = execute(words.value()); !s) return Error{name + ":" + std::to_string(number) + ": " + s.error()};
    // A quit that the game itself asked for ends the script as a success, and the lines after it
    // are not run.
    if (engine_.services().quitRequested) quit_ = true;
  }
  return success();
}

// argc counts the words after the command. In each branch it is tested before w[1] or w[2] is
// read, since a short line has no such element.
Status ScriptRunner::execute(const std::vector<std::string>& w) {
  const std::string cmd = plain(w[0]);
  auto argc = w.size() - 1;
  if (cmd == "wait") {
    double s;
    if (argc != 1 || !parseNumber(w[1], s) || s < 0) return needs(cmd, "a number of seconds (0 or more)");
    if (s > kMaxWaitSeconds) return needs(cmd, "at most 86400 seconds (24 h of game time)");
    // Rounded to the nearest tick, at 60 a second: 0.5 s is 30 ticks, 0.01 s is 0.6 and becomes
    // one, 0.005 s is 0.3 and becomes none. The upper limit has been checked by now, so the
    // product stays well within the integer range.
    ticks(std::llround(s * engine::Clock::kTicksPerSecond));
    return success();
  }
  if (cmd == "frames") {
    int64_t n;
    if (argc != 1 || !parseInt(w[1], n) || n < 0) return needs(cmd, "a whole number of frames");
    // 86400 s * 60 ticks = 5184000. The messages here and under wait spell these numbers out, so
    // they must change along with kMaxWaitSeconds.
    if (n > kMaxWaitSeconds * engine::Clock::kTicksPerSecond)
      return needs(cmd, "at most 5184000 frames (24 h of game time)");
    ticks(n);
    return success();
  }
  if (cmd == "seed") {
    int64_t n;
    if (argc != 1 || !parseInt(w[1], n)) return needs(cmd, "a whole number");
    // A negative seed is allowed and wraps: -1 becomes the largest 64-bit value, the same on each
    // run.
    engine_.random().reseed(static_cast<uint64_t>(n));
    return success();
  }
  if (cmd == "tap") {
    if (argc != 1) return needs(cmd, "an object name");
    if (auto s = tapObject(engine_, plain(w[1])); !s) return s;
    // tapObject() only queues the press; this tick lets the game handle it before the next line
    // checks the outcome.
    ticks(1);
    return success();
  }
  if (cmd == "axis") {
    double v;
    if (argc != 2 || !parseNumber(w[2], v)) return needs(cmd, "an axis name and a number");
    // No tick runs here, so the value is first felt in a later line that runs the game.
    engine_.input().setAxis(plain(w[1]), static_cast<float>(v));
    return success();
  }
  if (cmd == "key") {
    if (argc != 1) return needs(cmd, "a key name");
    engine_.input().queueKeyRelease(plain(w[1]));
    ticks(1);
    return success();
  }
  if (cmd == "net") {
    if (argc != 1) return needs(cmd, "none, carrier or lan");
    std::string v = plain(w[1]);
    engine::Reachability r;
    if (v == "none") r = engine::Reachability::NotReachable;
    else if (v == "carrier") r = engine::Reachability::CarrierData;
    else if (v == "lan") r = engine::Reachability::LocalNetwork;
    else return needs(cmd, "none, carrier or lan");
    engine_.services().network = std::make_unique<engine::FixedNetworkStatus>(r);
    return success();
  }
  if (cmd == "clock") {
    engine::LocalDateTime d;
    if (argc != 1 || !engine::parseDateTime(plain(w[1]), d)) return needs(cmd, "a date and time YYYY-MM-DDTHH:MM:SS, optionally with .fff");
    // The new clock is set from the engine's clock before it replaces the service, so the game
    // never sees one without a date. A date that does not parse fails earlier and leaves the old
    // clock in place.
    auto c = std::make_unique<engine::ScriptedWallClock>();
    c->set(d, engine_.clock());
    engine_.services().wallClock = std::move(c);
    return success();
  }
  if (cmd == "ad") {
    if (argc != 1) return needs(cmd, "complete, skip or fail");
    return setNextAdOutcome(engine_, plain(w[1]));
  }
  if (cmd == "load") {
    if (argc != 1) return needs(cmd, "a scene name");
    // Checked up front, because load() returns nothing here that would tell of an unknown name.
    if (engine_.scenes().buildIndexOf(plain(w[1])) < 0)
      return Error{"scene '" + plain(w[1]) + "' is not in the build list"};
    engine_.scenes().load(plain(w[1]));
    ticks(1);
    return success();
  }
  if (cmd == "pref") {
    if (argc != 2) return needs(cmd, "a key and a value");
    int64_t n;
    // 12 is stored as an integer and "12" as a string, because parseInt refuses quoted words. A
    // bare word such as abc is neither and is reported, so a forgotten quote does not pass for
    // text.
    if (parseInt(w[2], n)) {
      if (n < INT32_MIN || n > INT32_MAX) return Error{"pref: " + w[2] + " is outside the 32-bit range"};
      engine_.prefs().setInt(plain(w[1]), static_cast<int32_t>(n));
    } else if (quoted(w[2])) {
      engine_.prefs().setString(plain(w[1]), plain(w[2]));
    } else {
      return Error{"pref: the value must be a whole number or a double-quoted text, found " + w[2]};
    }
    return success();
  }
  if (cmd == "expect") return expect(w);
  if (cmd == "static") {
    if (argc != 2) return needs(cmd, "a field of the static game state and a value");
    return setStaticField(plain(w[1]), plain(w[2]));
  }
  if (cmd == "teleport") {
    if (argc != 1) return needs(cmd, "an object name");
    engine::GameObject* player = nullptr;
    // While a car is driven, the car is what moves, not the object tagged Player. The target comes
    // from findAny(), so unlike the goal of walk-to it may be switched off. Only the position is
    // taken over, not the rotation.
    if (engine::CarController* car = drivenCar(engine_.world())) player = &car->object();
    else player = engine_.world().findWithTag("Player");
    if (!player) return Error{"teleport: no active object tagged Player"};
    engine::GameObject* to = findAny(engine_.world(), plain(w[1]));
    if (!to) return Error{"teleport: no object named \"" + plain(w[1]) + "\""};
    player->transform().setPosition(to->transform().position());
    return success();
  }
  if (cmd == "drive-to") {
    if (argc != 1) return needs(cmd, "an object name");
    return driveTo(plain(w[1]));
  }
  if (cmd == "walk-to") {
    if (argc != 1) return needs(cmd, "an object name");
    return walkTo(plain(w[1]));
  }
  if (cmd == "screenshot") {
    if (argc != 1) return needs(cmd, "a file name");
    if (!screenshot_) return Error{"screenshots are not available in this build"};
    return screenshot_(plain(w[1]));
  }
  if (cmd == "dump") {
    if (argc == 1 && plain(w[1]) == "prefs") {
      // Keys and texts go through printable(), so a line break inside a value cannot split an
      // entry over two lines.
      for (auto& [key, value] : engine_.prefs().entries()) {
        if (auto* i = std::get_if<int32_t>(&value)) std::cout << printable(key) << " = " << *i << "\n";
        else std::cout << printable(key) << " = \"" << printable(std::get<std::string>(value)) << "\"\n";
      }
      return success();
    }
    if (argc == 1 && plain(w[1]) == "scene") {
      std::cout << "scene " << engine_.scenes().activeName() << " (build index " << engine_.scenes().activeIndex()
                << ")\n";
      // A std::function because the lambda calls itself by name. Each object is printed before its
      // children, indented by two spaces per level; position and yaw are given only for objects
      // active in the hierarchy.
      std::function<void(const engine::GameObject&, int)> print = [&](const engine::GameObject& o, int depth) {
        std::cout << std::string(depth * 2, ' ') << printable(o.name()) << (o.activeSelf() ? "" : " (off)");
        if (o.tag() != "Untagged") std::cout << " [" << printable(o.tag()) << "]";
        for (auto& c : o.components()) std::cout << " " << (c->kind() ? c->kind()->name : "?");
        if (o.activeInHierarchy()) {
          engine::Vec3 p = o.transform().position();
          char at[96];
          std::snprintf(at, sizeof at, " at %.2f %.2f %.2f yaw %.2f", p.x, p.y, p.z, o.transform().eulerAngles().y);
          std::cout << at;
        }
        std::cout << "\n";
        for (size_t i = 0; i < o.childCount(); ++i) print(*o.child(i), depth + 1);
      };
      // Starts from the roots only; children are reached through their parents, and would
      // otherwise be printed twice.
      for (engine::GameObject* o : engine_.world().objects())
        if (!o->parent() && !o->destroyed()) print(*o, 0);
      return success();
    }
    if (argc == 1 && plain(w[1]) == "static") {
      std::cout << staticFieldsText();
      return success();
    }
    return needs(cmd, "prefs, scene or static");
  }
  if (cmd == "quit") {
    if (argc != 0) return Error{"quit takes nothing after it"};
    // Ends the reading of the script but does not set the engine's quitRequested, so the caller
    // carries on with its own closing steps, such as the last screenshot.
    quit_ = true;
    return success();
  }
  return Error{"unknown command '" + cmd + "' (see --help)"};
}

// w[0] is "expect" and w[1] the check, so argc counts from w[2] on. No check runs a tick or
// changes the game.
Status ScriptRunner::expect(const std::vector<std::string>& w) {
  if (w.size() < 2) return needs("expect", "scene, pref, text, active, interactable, shown, picture, playing, static, timescale, log or no log");
  const std::string what = plain(w[1]);
  auto argc = w.size() - 2;
  if (what == "scene") {
    if (argc != 1) return needs("expect scene", "a scene name");
    const std::string& found = engine_.scenes().activeName();
    if (found != plain(w[2])) return Error{"expected scene \"" + plain(w[2]) + "\", found \"" + found + "\""};
    return success();
  }
  if (what == "pref") {
    if (argc != 2) return needs("expect pref", "a key and a value");
    std::string key = plain(w[2]);
    auto& prefs = engine_.prefs();
    // Built as the script would write the value, with quotes around strings, so a stored integer 5
    // does not match an expected "5". An empty stored string becomes a pair of quotes, which
    // leaves an empty found to mean that the key does not exist.
    std::string found;
    for (auto& [k, v] : prefs.entries())
      if (k == key) {
        if (auto* i = std::get_if<int32_t>(&v)) found = std::to_string(*i);
        else found = "\"" + std::get<std::string>(v) + "\"";
      }
    if (found.empty()) found = "nothing";
    int64_t n;
    // Numbers are parsed and written out again, so 007 is compared as 7. A bare nothing asks for a
    // missing key, while a quoted "nothing" asks for that text.
    std::string wanted = parseInt(w[3], n) ? std::to_string(n)
                         : quoted(w[3])    ? "\"" + plain(w[3]) + "\""
                         : w[3] == "nothing" ? "nothing"
                                             : "";
    if (wanted.empty()) return Error{"expect pref: the value must be a whole number, a double-quoted text or nothing"};
    if (found != wanted) return Error{"expected pref " + key + " = " + wanted + ", found " + found};
    return success();
  }
  if (what == "text") {
    if (argc != 2) return needs("expect text", "an object name and a text");
    engine::GameObject* o = engine_.world().find(plain(w[2]));
    if (!o) return Error{"expected a label on the active object \"" + plain(w[2]) + "\", found no such active object"};
    auto* label = o->getComponent<engine::Label>();
    if (!label) return Error{"expected a label on \"" + plain(w[2]) + "\", found none"};
    if (label->text != plain(w[3]))
      return Error{"expected text \"" + plain(w[3]) + "\" on \"" + plain(w[2]) + "\", found \"" + label->text + "\""};
    return success();
  }
  if (what == "active") {
    // A wrong number of words leaves v empty, so the test below catches both a bad count and a bad
    // value, and w[3] is read only when it exists.
    std::string v = argc == 2 ? plain(w[3]) : "";
    if (v != "true" && v != "false") return needs("expect active", "an object name and true or false");
    engine::GameObject* o = findAny(engine_.world(), plain(w[2]));
    // A missing object counts as not active, so "expect active X false" also passes when there is
    // no X. The interactable and shown checks report a missing object as a failure instead.
    bool active = o && o->activeInHierarchy();
    if (active != (v == "true"))
      return Error{"expected \"" + plain(w[2]) + "\" active " + v + ", found " +
                   (o ? (active ? "true" : "false") : "no such object")};
    return success();
  }
  if (what == "interactable") {
    std::string v = argc == 2 ? plain(w[3]) : "";
    if (v != "true" && v != "false") return needs("expect interactable", "an object name and true or false");
    engine::GameObject* o = findAny(engine_.world(), plain(w[2]));
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    if (!b) return Error{"expected a button on \"" + plain(w[2]) + "\", found " + (o ? "none" : "no such object")};
    // Looks at the button's own flag alone; whether a press would get through to it is for the tap
    // command to find out.
    if (b->interactable != (v == "true"))
      return Error{"expected \"" + plain(w[2]) + "\" interactable " + v + ", found " + (b->interactable ? "true" : "false")};
    return success();
  }
  // Matched only as "no log TEXT" with one text; anything else after "no" falls through to the
  // unknown check at the end.
  if (what == "no" && argc == 2 && plain(w[2]) == "log") {
    int n = engine_.log().countContaining(plain(w[3]));
    if (n != 0)
      return Error{"expected no log line containing \"" + plain(w[3]) + "\", found " + std::to_string(n)};
    return success();
  }
  if (what == "playing") {
    std::string v = argc == 2 ? plain(w[3]) : "";
    if (v != "true" && v != "false") return needs("expect playing", "an object or clip name and true or false");
    // The source on the active object of that name, else every source playing that clip.
    std::vector<engine::AudioSource*> sources;
    // An active object of that name with a source is judged by that source alone. If there is no
    // such object, or it has no source, the name is taken as a clip name, and one playing source
    // of that clip is enough.
    if (engine::GameObject* o = engine_.world().find(plain(w[2])))
      if (auto* a = o->getComponent<engine::AudioSource>()) sources.push_back(a);
    if (sources.empty())
      for (auto* a : engine_.world().findAll<engine::AudioSource>())
        if (a->clip == plain(w[2])) sources.push_back(a);
    if (sources.empty())
      return Error{"expect playing: no active object \"" + plain(w[2]) + "\" with a sound source, and no source with that clip"};
    bool playing = false;
    for (auto* a : sources) playing = playing || (a->isActiveAndEnabled() && a->isPlaying());
    if (playing != (v == "true"))
      return Error{"expected \"" + plain(w[2]) + "\" playing " + v + ", found " + (playing ? "true" : "false")};
    return success();
  }
  if (what == "static") {
    if (argc != 2) return needs("expect static", "a field of the static game state and a value");
    auto found = staticFieldText(plain(w[2]));
    if (!found) return Error{found.error()};
    // Compared as text, in the form that fieldText() writes: a field of 3 matches 3 but not 03,
    // and a flag matches only true or false.
    if (found.value() != plain(w[3]))
      return Error{"expected static " + plain(w[2]) + " = " + plain(w[3]) + ", found " + found.value()};
    return success();
  }
  if (what == "timescale") {
    double v;
    if (argc != 1 || !parseNumber(w[2], v)) return needs("expect timescale", "a number");
    float found = engine_.clock().timeScale();
    // The small tolerance allows for values that a float cannot hold exactly, such as 0.1.
    if (std::abs(found - static_cast<float>(v)) > 1e-6f)
      return Error{"expected time scale " + plain(w[2]) + ", found " + std::to_string(found)};
    return success();
  }
  if (what == "shown") {
    std::string v = argc == 2 ? plain(w[3]) : "";
    if (v != "true" && v != "false") return needs("expect shown", "an object name and true or false");
    engine::GameObject* o = findAny(engine_.world(), plain(w[2]));
    if (!o) return Error{"expected \"" + plain(w[2]) + "\" shown " + v + ", found no such object"};
    // Drawn: active, with an enabled renderer on it or below it.
    std::function<bool(const engine::GameObject&)> drawn = [&](const engine::GameObject& x) {
      // An object that is not active ends the search of its branch. Below an active one, the first
      // enabled renderer at any depth is enough.
      if (!x.activeInHierarchy()) return false;
      if (auto* r = x.getComponent<engine::MeshRenderer>(); r && r->enabled()) return true;
      for (size_t i = 0; i < x.childCount(); ++i)
        if (drawn(*x.child(i))) return true;
      return false;
    };
    bool shown = drawn(*o);
    if (shown != (v == "true"))
      return Error{"expected \"" + plain(w[2]) + "\" shown " + v + ", found " + (shown ? "true" : "false")};
    return success();
  }
  if (what == "picture") {
    if (argc != 2) return needs("expect picture", "an object name and a picture name or nothing");
    engine::GameObject* o = findAny(engine_.world(), plain(w[2]));
    auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
    if (!r) return Error{"expected a renderer on \"" + plain(w[2]) + "\", found " + (o ? "none" : "no such object")};
    const std::string& shown = r->shownPicture();
    const std::string found = shown.empty() ? "nothing" : "\"" + shown + "\"";
    // The quotes keep a picture that is really named nothing apart from having no picture, as for
    // the stored values.
    const std::string wanted = w[3] == "nothing" ? "nothing" : "\"" + plain(w[3]) + "\"";
    if (found != wanted) return Error{"expected picture " + wanted + " on \"" + plain(w[2]) + "\", found " + found};
    return success();
  }
  if (what == "log") {
    if (argc != 1) return needs("expect log", "a text");
    if (engine_.log().countContaining(plain(w[2])) == 0)
      return Error{"expected a log line containing \"" + plain(w[2]) + "\", found none"};
    return success();
  }
  return Error{"unknown check '" + what + "' (scene, pref, text, active, interactable, shown, playing, static, timescale, log or no log)"};
}

}  // namespace app
