/*
 * Turns the command line into Options, and from those opens the store, points the services at
 * their files and brings up the starting scene. parseOptions comes first, because the other set-up
 * functions read its result and rely on the values it has already checked. The remaining functions
 * act on a running engine or on the static game state, and script commands reach them too.
 * Failures travel back as Status or Result text, so nothing here prints or ends the process.
 */
#include "app/game.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "core/game_statics.h"
#include "core/kinds.h"
#include "core/static_variables.h"
#include "engine/kinds.h"
#include "menus/kinds.h"
#include "world/kinds.h"
#include "fight/kinds.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tap_target.h"

namespace app {

using engine::Error;

const char* usage() {
  return R"(usage: rooster [options]
  --headless          run without a window, at full speed
  --script FILE       drive the run with a script (- for standard input); implies --headless
  --prefs FILE        the prefs store file (default: in memory for scripts,
                      ~/.local/share/rooster/prefs.db otherwise)
  --scene NAME        start at this scene instead of the first one
  --data DIR          the folder holding scenes/ and assets/
  --net none|carrier|lan   the internet reachability the game sees
  --screenshot FILE   write the last frame to a PNG when the run ends
  --screenshot-dir DIR   write a script's screenshots with relative names into DIR
                      (without it those are skipped)
  --analytics FILE    append analytics events to FILE (default: analytics.jsonl
                      beside the prefs store; scripts write none unless asked)
  --config-url URL    fetch the remote configuration from this http(s) address
                      (default: the ROOSTER_CONFIG_URL environment variable)
  --help              this text and the script commands
)";
}

// Stops at the first wrong argument. An option given twice keeps its last value, and the
// environment is read only after the loop, so the command line wins over it.
engine::Result<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An empty value is no value: "--prefs ''" would mean an in-memory store.
    auto value = [&](std::string& out) -> bool {
      // The lambda holds i by reference, so taking a value also steps the loop past it: with i at
      // 1 in "--scene Yard --headless" it reads argv[2], leaves i at 2, and the loop goes on at 3.
      // The bounds test must come before argv[i + 1] is looked into. On failure i and out stay as
      // they were.
      if (i + 1 >= argc || !*argv[i + 1]) return false;
      out = argv[++i];
      return true;
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--script") {
      if (!value(o.script)) return Error{"--script needs a file name (or -)"};
      o.headless = true;
    } else if (a == "--prefs") {
      if (!value(o.prefs)) return Error{"--prefs needs a file name"};
    } else if (a == "--scene") {
      if (!value(o.scene)) return Error{"--scene needs a scene name"};
    } else if (a == "--data") {
      if (!value(o.dataDir)) return Error{"--data needs a folder"};
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return Error{"--screenshot needs a file name"};
    } else if (a == "--screenshot-dir") {
      if (!value(o.screenshotDir)) return Error{"--screenshot-dir needs a folder"};
    } else if (a == "--analytics") {
      if (!value(o.analytics)) return Error{"--analytics needs a file name"};
    } else if (a == "--config-url") {
      // value() has to run first, since the address check reads the text it has just stored.
      if (!value(o.configUrl) || !engine::isWebAddress(o.configUrl))
        return Error{"--config-url needs an http or https address"};
    } else if (a == "--net") {
      if (!value(o.net) || (o.net != "none" && o.net != "carrier" && o.net != "lan"))
        return Error{"--net needs none, carrier or lan"};
    } else {
      return Error{"unknown option '" + a + "'"};
    }
  }
  if (o.configUrl.empty()) {
    const char* env = std::getenv("ROOSTER_CONFIG_URL");
    if (env && *env) {
      // The variable passes the same check as the option, but the error names the variable, so the
      // user knows which of the two to mend. An empty variable counts as unset.
      if (!engine::isWebAddress(env)) return Error{"ROOSTER_CONFIG_URL needs an http or https address"};
      o.configUrl = env;
    }
  }
  if (o.dataDir.empty()) {
    const char* env = std::getenv("ROOSTER_DATA");
    o.dataDir = env && *env ? env : ROOSTER_SOURCE_DIR;
  }
  return o;
}

void registerGameKinds() {
  engine::registerEngineKinds(engine::Registry::global());
  game::registerCoreKinds(engine::Registry::global());
  game::registerWorldKinds(engine::Registry::global());
  game::registerFightKinds(engine::Registry::global());
  game::registerMenuKinds(engine::Registry::global());
}

namespace {

// Hands out a pointer into the table that fields() returns, so that table has to outlive the call.
// Null when no field has exactly this name.
const game::StaticVariables::Field* staticField(const std::string& name) {
  for (const auto& f : game::StaticVariables::fields())
    if (name == f.name) return &f;
  return nullptr;
}

// A field points either at a number or at a flag. A null number pointer is what marks a flag, so
// each field needs one of the two set.
std::string fieldText(const game::StaticVariables::Field& f) {
  return f.number ? std::to_string(*f.number) : std::string(*f.flag ? "true" : "false");
}

}  // namespace

engine::Result<std::string> staticFieldText(const std::string& field) {
  const auto* f = staticField(field);
  if (!f) return Error{"static: no field named " + field};
  return fieldText(*f);
}

std::string staticFieldsText() {
  std::string out;
  for (const auto& f : game::StaticVariables::fields()) out += std::string(f.name) + " = " + fieldText(f) + "\n";
  return out;
}

engine::Status setStaticField(const std::string& field, const std::string& value) {
  const auto* f = staticField(field);
  if (!f) return Error{"static: no field named " + field};
  if (f->number) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // Three ways to fail: no digits or too many for 64 bits (ec), text left over as in "12x" (p
    // stops at the x), or a value such as 3000000000 that fits 64 bits but not the 32-bit field.
    // Parsing into 64 bits first is what lets the range test see that last case before the cast.
    if (ec != std::errc() || p != value.data() + value.size() || v < INT32_MIN || v > INT32_MAX)
      return Error{"static " + field + " needs a whole number, found " + value};
    *f->number = static_cast<int32_t>(v);
    return engine::success();
  }
  if (value != "true" && value != "false") return Error{"static " + field + " needs true or false, found " + value};
  *f->flag = value == "true";
  return engine::success();
}

std::string defaultPrefsPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // The first non-empty one wins: XDG_DATA_HOME, then HOME with .local/share, then the working
  // folder. With only HOME=/home/u the result is /home/u/.local/share/rooster/prefs.db.
  std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                               : home && *home ? std::filesystem::path(home) / ".local/share"
                                               : std::filesystem::path(".");
  return (base / "rooster" / "prefs.db").string();
}

engine::Result<std::unique_ptr<engine::PrefsStore>> openPrefs(const Options& options) {
  std::string path = options.prefs;
  if (path.empty()) {
    // An explicit --prefs is honoured even for a script; only a script without one gets the
    // in-memory store. dataFolder() makes the same choice, and the two must stay in step for the
    // other files to land beside the store.
    if (!options.script.empty()) return engine::PrefsStore::inMemory();
    path = defaultPrefsPath();
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name such as "prefs.db" has no parent, and asking for an empty path to be created
  // would be an error, so that step is skipped and ec stays clear. A folder that already exists is
  // no error either.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) return Error{"prefs store '" + path + "': cannot create its folder (" + ec.message() + ")"};
  return engine::PrefsStore::openFile(path);
}

std::string dataFolder(const Options& options) {
  std::string prefs = options.prefs;
  if (prefs.empty()) {
    if (!options.script.empty()) return {};
    prefs = defaultPrefsPath();
  }
  auto parent = std::filesystem::path(prefs).parent_path();
  // The "." matters because callers append "/name": an empty result would turn into a path at the
  // root of the file system, and empty already means that there is no folder.
  return parent.empty() ? "." : parent.string();
}

void configureServices(engine::Engine& engine, const Options& options) {
  std::string folder = dataFolder(options);
  std::string events = options.analytics;
  // The script test is not covered by the folder test: a script run with --prefs does have a
  // folder, and gets the configuration cache there, but still writes no events unless --analytics
  // asks for them.
  if (events.empty() && options.script.empty() && !folder.empty()) events = folder + "/analytics.jsonl";
  engine.services().analytics->setFile(events);
  engine::RemoteConfigService::Settings settings;
  settings.url = options.configUrl;
  if (!folder.empty()) settings.cacheFile = folder + "/remote_config.json";
  engine.services().remoteConfig->configure(std::move(settings));
}

// The order counts: the statics are reset and the network override is in place before any scene
// opens, so the first scene already starts with both. The build list must be loaded before its
// first entry or an index can be looked up.
engine::Status startGame(engine::Engine& engine, const Options& options) {
  game::resetGameStatics();
  if (auto s = engine.scenes().loadBuildList(options.dataDir + "/scenes/build.json"); !s) return s;
  if (!options.net.empty()) {
    // parseOptions lets through only none, carrier and lan, so the last branch stands for lan.
    auto r = options.net == "none"      ? engine::Reachability::NotReachable
             : options.net == "carrier" ? engine::Reachability::CarrierData
                                        : engine::Reachability::LocalNetwork;
    engine.services().network = std::make_unique<engine::FixedNetworkStatus>(r);
  }
  const auto& list = engine.scenes().buildList();
  if (list.empty()) return Error{options.dataDir + "/scenes/build.json: the build list is empty"};
  const std::string& first = list.front().name;
  if (options.scene.empty() || options.scene == first) return engine.scenes().open(first);
  if (engine.scenes().buildIndexOf(options.scene) < 0)
    return Error{"--scene: '" + options.scene + "' is not in " + options.dataDir + "/scenes/build.json"};
  // The first scene makes the services that every later scene keeps (the ad
  // wrapper and the other kept objects): pass through it as the road does.
  if (auto s = engine.scenes().open(first); !s) return s;
  // load() gives no result to test here, so one tick is run and the active scene's name then tells
  // whether the change happened.
  engine.scenes().load(options.scene);
  engine.tick();
  if (engine.scenes().activeName() != options.scene)
    return Error{"--scene: '" + options.scene + "' did not load (see the log)"};
  return engine::success();
}

engine::Status tapObject(engine::Engine& engine, const std::string& name) {
  engine::Button* button = engine::ui::findButtonByName(engine.world(), name);
  if (!button) return Error{"tap: no active object named \"" + name + "\" with a button"};
  if (!button->interactable) return Error{"tap: the button on \"" + name + "\" is not interactable"};
  if (!button->enabled()) return Error{"tap: the button on \"" + name + "\" is switched off"};
  // Pressed where a player would press it: the centre of its rectangle, through the hit test.
  const auto corners = engine::ui::canvasCorners(button->object());
  // Corners 0 and 2 are taken as opposite ones, whose midpoint is the centre: (100, 50) and (300,
  // 150) give (200, 100).
  engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > engine::Canvas::referenceWidth ||
      centre.y > engine::Canvas::referenceHeight)
    return Error{"tap: the button on \"" + name + "\" is off screen"};
  engine::Graphic* top = engine::ui::topmostGraphicAt(engine.world(), centre);
  if (!top) return Error{"tap: the button on \"" + name + "\" has nothing under its centre that takes taps"};
  engine::Button* reached = nullptr;
  // The topmost graphic is often a label or picture inside the button, so the walk climbs its
  // parents to the nearest Button. Another button found on the way, or none at all, means that the
  // press would not reach the wanted one.
  for (engine::GameObject* o = &top->object(); o && !reached; o = o->parent()) reached = o->getComponent<engine::Button>();
  if (reached != button)
    return Error{"tap: the button on \"" + name + "\" is covered by \"" + top->object().name() + "\""};
  // Only queued: the press is handled in a later tick, which the caller has to run.
  engine.input().queueTapAt(centre);
  return engine::success();
}

// The word is checked before the service is touched, so an unknown one leaves the earlier outcome
// in force.
engine::Status setNextAdOutcome(engine::Engine& engine, const std::string& outcome) {
  engine::AdOutcome o;
  if (outcome == "complete") o = engine::AdOutcome::Complete;
  else if (outcome == "skip") o = engine::AdOutcome::Skip;
  else if (outcome == "fail") o = engine::AdOutcome::Fail;
  else return Error{"ad needs complete, skip or fail"};
  engine.services().ads->setOutcome(o);
  return engine::success();
}

}  // namespace app
