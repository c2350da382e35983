// Every reader of data files against damaged, hostile and oversized input:
// each gives an error naming the file, and none aborts or hangs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_output.h"
#include "engine/base/data_file.h"
#include "engine/scene/scene_file.h"
#include "engine/support/spy.h"
#include "engine/view/mesh_renderer.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A data folder of its own (scenes/ and assets/) and an engine reading it.
class BadFilesTest : public ::testing::Test {
 public:
  BadFilesTest() {
    // Runs before the engine is built below, so the spies are already registered when any scene is
    // opened.
    registerSpies();
    std::string pattern = (fs::path(::testing::TempDir()) / "data-XXXXXX").string();
    // mkdtemp replaces the six X's in place, which is why it gets the string's own writable
    // buffer. Only after this call does the pattern hold the real folder name that root_ takes.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    root_ = pattern;
    for (const char* sub : {"scenes/templates", "assets/materials", "assets/animators", "assets/sounds"})
      fs::create_directories(root_ / sub);
    engine::Engine::Config config;
    config.echoLog = false;
    config.assetDir = (root_ / "assets").string();
    engine_ = std::make_unique<engine::Engine>(std::move(config));
  }
  ~BadFilesTest() override {
    // The engine goes first, so nothing of it is still running when its data folder is deleted.
    engine_.reset();
    std::error_code ignored;
    // The error_code overload reports failure through its argument rather than by throwing, which
    // would end the program inside a destructor.
    fs::remove_all(root_, ignored);
  }

  std::string write(const std::string& name, const std::string& bytes) {
    fs::path p = root_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // reader can open the file at once. It creates no folders: the parent must be one the
    // constructor or the test has made.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  engine::SceneManager& scenes() { return engine_->scenes(); }

  // Opens a scene file holding `json` through a build list.
  engine::Status openSceneFile(const std::string& file, const std::string& json) {
    write("scenes/" + file, json);
    write("scenes/build.json", R"({"scenes": [{"name": "S", "file": ")" + file + R"("}]})");
    // An error in the list itself is returned before anything is opened, so a caller sees
    // whichever of the two steps failed first.
    if (auto s = scenes().loadBuildList(path("scenes/build.json")); !s) return s;
    return scenes().open("S");
  }
  engine::Status openSceneText(const std::string& json) {
    // The entry has no file name and carries its JSON directly. The second argument is the folder
    // that template names start from, so "templates/a.json" means scenes/templates/a.json.
    scenes().setBuildList({engine::SceneEntry{"S", "", json}}, path("scenes"));
    return scenes().open("S");
  }
  // Opens a scene given as text: it loads when `fault` is empty, else the
  // error names the scene and holds `fault`.
  void expectOpen(const std::string& json, const char* fault) {
    auto s = openSceneText(json);
    if (!*fault) {
      EXPECT_TRUE(s.ok()) << s.error();
      return;
    }
    // A failed ASSERT leaves only this helper, so a caller looping over cases still runs the rest.
    ASSERT_FALSE(s.ok());
    EXPECT_THAT(s.error(), HasSubstr("scene 'S'"));
    EXPECT_THAT(s.error(), HasSubstr(fault));
  }
  std::string errorLog() const {
    std::string all;
    for (const auto& l : engine_->log().lines()) all += l.text + "\n";
    return all;
  }

  fs::path root_;
  std::unique_ptr<engine::Engine> engine_;
};

// What each reader says about `bytes`, put in a file of its own named after
// `id` (so no cache answers for an earlier case), and the file it names.
struct Reader {
  const char* name;
  std::function<std::pair<std::string, std::string>(BadFilesTest&, const std::string& id, const std::string& bytes)>
      read;
};

// Runs each of the 8 documents through each of the 5 readers, 40 cases in all. A reader that
// wrongly takes a document yields "accepted", which holds neither the file's path nor the fault,
// so both expectations fail.
TEST_F(BadFilesTest, EveryReaderRefusesABadDocumentNamingTheFileAndThePlace) {
  struct Doc {
    const char* name;
    std::string bytes;
    const char* fault;
  } docs[] = {
      {"number out of range", "1e999", "line 1"},
      {"negative number out of range", "-1e999", "line 1"},
      {"out of range in a list", "[1e400]", "line 1"},
      {"out of range in a field", "{\"objects\": [],\n \"x\": 1e999}", "line 2"},
      {"truncated", "{\"objects\": [{\"name\": ", "line 1"},
      {"invalid UTF-8", "{\"name\": \"\xff\xfe\"}", "line 1"},
      {"deep nest", std::string(100000, '[') + std::string(100000, ']'), "nested more than 128 deep"},
      {"empty", "", "line 1"},
  };
  const Reader readers[] = {
      {"build list",
       [](BadFilesTest& t, const std::string& id, const std::string& bytes) {
         std::string file = t.write("scenes/" + id + ".json", bytes);
         auto s = t.scenes().loadBuildList(file);
         return std::pair{s ? std::string("accepted") : s.error(), file};
       }},
      {"scene file",
       [](BadFilesTest& t, const std::string& id, const std::string& bytes) {
         auto s = t.openSceneFile(id + ".json", bytes);
         return std::pair{s ? std::string("accepted") : s.error(), t.path("scenes/" + id + ".json")};
       }},
      {"template",
       [](BadFilesTest& t, const std::string& id, const std::string& bytes) {
         std::string file = t.write("scenes/templates/" + id + ".json", bytes);
         auto s = t.openSceneText(R"({"objects": [{"template": "templates/)" + id + R"(.json", "name": "T"}]})");
         return std::pair{s ? std::string("accepted") : s.error(), file};
       }},
      {"animator",
       [](BadFilesTest& t, const std::string& id, const std::string& bytes) {
         std::string file = t.write("assets/animators/" + id + ".json", bytes);
         auto c = engine::loadAnimatorController(file);
         return std::pair{c ? std::string("accepted") : c.error(), file};
       }},
      {"material",
       [](BadFilesTest& t, const std::string& id, const std::string& bytes) {
         std::string file = t.write("assets/materials/" + id + ".json", bytes);
         // loadMaterial's complaint is read from the log and not from a return value, so lines
         // left by earlier cases have to go first.
         t.engine_->log().clear();
         engine::loadMaterial(t.engine_->world(), id);
         return std::pair{t.errorLog(), file};
       }},
  };
  int n = 0;
  for (const Reader& r : readers)
    for (const Doc& d : docs) {
      SCOPED_TRACE(std::string(r.name) + ": " + d.name);
      // The counter runs on across both loops, giving bad0 to bad39, so no two cases share a file
      // name.
      auto [error, file] = r.read(*this, "bad" + std::to_string(n++), d.bytes);
      EXPECT_THAT(error, HasSubstr(file));
      EXPECT_THAT(error, HasSubstr(d.fault));
    }
}

TEST_F(BadFilesTest, NamesThatLeaveTheDataFolderOrAreNoRegularFileAreRefused) {
  // Placed beside scenes/, so "../outside.json" names a file that exists and is valid. The refusal
  // must then come from the path and not from a missing file.
  write("outside.json", R"({"name": "Outside"})");
  write("scenes/templates/inside.json", R"({"name": "Inside"})");
  fs::create_directories(root_ / "scenes/templates/folder.json");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // a reader that opened it before checking its type would hang the test.
  ASSERT_EQ(mkfifo(path("scenes/templates/pipe.json").c_str(), 0600), 0);
  // The link's own name stays inside the folder, so the path check has no reason to refuse it.
  // What it points to is a device that never reaches an end of file.
  fs::create_symlink("/dev/zero", root_ / "scenes/templates/zero.json");
  // Sparse, so the test writes nothing.
  fs::resize_file(write("scenes/templates/huge.json", ""), engine::kMaxDataFileBytes + 1);
  struct Case {
    const char* name;
    const char* fault;  // empty: loads
  } cases[] = {
      {"templates/inside.json", ""},
      {"templates/../templates/inside.json", ""},
      {"../outside.json", "leads out of"},
      {"templates/../../outside.json", "leads out of"},
      {"/etc/passwd", "must be relative"},
      {"/dev/zero", "must be relative"},
      {"", "empty"},
      {"templates/folder.json", "not a regular file"},
      {"templates/pipe.json", "not a regular file"},
      {"templates/zero.json", "not a regular file"},
      {"templates/huge.json", "too big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpen(std::string(R"({"objects": [{"template": ")") + c.name + R"(", "name": "T"}]})", c.fault);
  }
  // The same names as scene files of a build list.
  for (const char* name : {"../outside.json", "/etc/passwd", "templates/pipe.json"}) {
    SCOPED_TRACE(name);
    write("scenes/build.json", std::string(R"({"scenes": [{"name": "S", "file": ")") + name + R"("}]})");
    auto s = scenes().loadBuildList(path("scenes/build.json"));
    // The name may be refused by the list or by the opening; either will do, and the scene is
    // opened only if the list loaded.
    if (s) s = scenes().open("S");
    ASSERT_FALSE(s.ok());
    // The first character picks the expected fault: '/' for the absolute name, '.' for the one
    // that climbs out, anything else for the pipe.
    EXPECT_THAT(s.error(), HasSubstr(name[0] == '/' ? "must be relative" : name[0] == '.' ? "leads out of" : "not a regular file"));
  }
  // Assets named from scene data stay in their folders too.
  EXPECT_FALSE(engine::animatorControllerPath(path("assets"), "../../outside").ok());
  EXPECT_FALSE(engine_->audio().clipPath("../../outside").ok());
  engine::loadMaterial(engine_->world(), "../../outside");
  EXPECT_THAT(errorLog(), HasSubstr("leads out of"));
}

TEST_F(BadFilesTest, ALoadBuildsALimitedTree) {
  // Wraps one object in `levels` parents, so nested(2) is an object in an object in an object. The
  // two depth cases fall on either side of the limit of 48.
  auto nested = [](int levels) {
    std::string json = R"({"name": "L"})";
    for (int i = 0; i < levels; ++i) json = R"({"name": "L", "children": [)" + json + "]}";
    return R"({"objects": [)" + json + "]}";
  };
  // Ten children of the next template, six deep: a million objects from a few bytes.
  for (int i = 0; i < 6; ++i) {
    // fan0 holds ten fan1, and so on to fan5, which holds ten plain leaves: 10^6 leaves from six
    // small files. No template includes itself, so the object count is what has to stop it.
    std::string child = i == 5 ? R"({"name": "Leaf"})"
                               : R"({"template": "templates/fan)" + std::to_string(i + 1) + R"(.json", "name": "C"})";
    std::string children;
    for (int k = 0; k < 10; ++k) children += (k ? ", " : "") + child;
    write("scenes/templates/fan" + std::to_string(i) + ".json", R"({"name": "F", "children": [)" + children + "]}");
  }
  // A 4 MiB tag. The twenty uses below would copy 80 MiB while making only 20 objects, so the
  // limit on copied size is met and not the one on objects.
  write("scenes/templates/big.json", R"({"name": "Big", "tag": ")" + std::string(4 << 20, 'x') + "\"}");
  std::string manyBig;
  for (int i = 0; i < 20; ++i) manyBig += std::string(i ? ", " : "") + R"({"template": "templates/big.json"})";
  struct Case {
    const char* name;
    std::string scene;
    const char* fault;  // empty: loads
  } cases[] = {
      {"children 47 deep", nested(47), ""},
      {"children 60 deep", nested(60), "children nested more than 48 deep"},
      {"a million objects", R"({"objects": [{"template": "templates/fan0.json"}]})", "more than 50000 objects"},
      {"one big template many times", R"({"objects": [)" + manyBig + "]}", "templates copied into the scene exceed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpen(c.scene, c.fault);
  }
}

// The test creates none of these folders. "../data2/a" from "/srv/data" comes to "/srv/data2/a",
// which starts with the same characters as the folder, so comparing plain text prefixes would let
// it through. "sub/../a.json" climbs but ends inside, and is allowed.
TEST(DataFilePath, StaysInsideTheFolder) {
  struct Case {
    const char* folder;
    const char* name;
    bool ok;
  } cases[] = {
      {"data", "a.json", true},          {"data/", "sub/a.json", true},  {".", "a.json", true},
      {"data", "sub/../a.json", true},   {"data", "../a.json", false},   {"data", "sub/../../a.json", false},
      {"data", "/abs.json", false},      {"data", "", false},            {"data", "..", false},
      {"/srv/data", "../data2/a", false}, {"data", "./a.json", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    EXPECT_EQ(engine::dataFilePath(c.folder, c.name).ok(), c.ok);
  }
}

TEST(WavLength, ReadsTheHeaderAndRefusesWhatRunsPastTheEnd) {
  // Lowest byte first, as WAV stores numbers: 500 is 0x1F4 and becomes F4 01 00 00.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  // The 16-byte body is zero but for the byte rate at offset 8, here 1000 bytes a second.
  std::string fmt = "fmt " + u32(16) + std::string(8, '\0') + u32(1000) + std::string(4, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    // Data size over byte rate: 500 / 1000 is 0.5 and 2000 / 1000 is 2.0. The sound bytes
    // themselves are left out, so the length must come from the sizes in the header. The 3-byte
    // LIST chunk is followed by a pad byte, since chunks start at even offsets; without skipping
    // it, "fmt " would be missed. A size of 0xffffffff would wrap a 32-bit offset.
    std::optional<double> seconds;
  } cases[] = {
      {"plain", "RIFF" + u32(0) + "WAVE" + fmt + "data" + u32(500), 0.5},
      {"a chunk first", "RIFF" + u32(0) + "WAVE" + "LIST" + u32(3) + "abc" + std::string(1, '\0') + fmt + "data" + u32(2000), 2.0},
      {"chunk past the end", "RIFF" + u32(0) + "WAVE" + "LIST" + u32(0xffffffff) + fmt + "data" + u32(500), std::nullopt},
      {"short fmt", "RIFF" + u32(0) + "WAVE" + "fmt " + u32(16) + "ab", std::nullopt},
      {"no fmt", "RIFF" + u32(0) + "WAVE" + "data" + u32(500), std::nullopt},
      {"not a wav", "RIFX", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exact comparison is fine here, as 0.5 and 2.0 have exact binary forms; an empty optional
    // equals only another empty one.
    EXPECT_EQ(engine::wavLengthOf(c.bytes), c.seconds);
  }
}

}  // namespace
}  // namespace enginetest
