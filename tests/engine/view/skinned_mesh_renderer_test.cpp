/*
 * Opens a hen whose skin names two bones and checks that the skin's material reaches the
 * MeshRenderer of both, at load and again after setMaterial, while another part keeps its own.
 * Materials are read back from the parts, not from the skin, so the hand-over itself is tested.
 */
#include "engine/view/skinned_mesh_renderer.h"

#include "engine/view/mesh_renderer.h"
#include "engine/support/spy.h"

namespace enginetest {
namespace {

class SkinnedMeshRendererTest : public EngineTest {
 protected:
  void SetUp() override {
    openScene(R"({"objects": [{"name": "Hen", "components": [
        {"kind": "SkinnedMeshRenderer", "bones": ["Body", "Body/Neck"], "material": "rooster_red"}],
      "children": [
        {"name": "Body", "components": [{"kind": "MeshRenderer", "material": "white"}],
         "children": [{"name": "Neck", "components": [{"kind": "MeshRenderer"}]}]},
        {"name": "Leg", "components": [{"kind": "MeshRenderer", "material": "beak"}]}]}]})");
    skin = obj("Hen").getComponent<engine::SkinnedMeshRenderer>();
  }
  std::string material(const std::string& part) { return obj(part).getComponent<engine::MeshRenderer>()->material; }

  engine::SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, BonesWearTheSkinFromWakeAndWhenItChanges) {
  EXPECT_EQ(material("Body"), "rooster_red");
  EXPECT_EQ(material("Neck"), "rooster_red");
  EXPECT_EQ(material("Leg"), "beak") << "a part that is no bone keeps its own";
  skin->setMaterial("Pakistan");
  EXPECT_EQ(material("Neck"), "Pakistan");
  skin->setMaterial("");
  EXPECT_EQ(material("Body"), "") << "none: drawn plain";
}

TEST_F(SkinnedMeshRendererTest, BoneWithoutAMeshIsNamedInAnErrorLine) {
  // No child has this path, so setMaterial must log it and still go on to dress the other bones.
  skin->bones.push_back("Wing");
  skin->setMaterial("Egypt");
  EXPECT_EQ(log().countContaining("no mesh at 'Wing'"), 1);
  EXPECT_EQ(material("Body"), "Egypt");
}

TEST_F(SkinnedMeshRendererTest, MaterialsAreKnownOnlyByFilesInTheirFolder) {
  // The last name would lead back to the folder of a known material, yet a name with a path in it
  // does not count.
  for (auto [name, there] : {std::pair{"Indian", true}, std::pair{"India", false}, std::pair{"", false},
                             std::pair{"../materials/Indian", false}}) {
    EXPECT_EQ(engine::hasMaterial(world(), name), there) << name;
  }
}

}  // namespace
}  // namespace enginetest
