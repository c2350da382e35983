/*
 * Checks how world objects with a MapMarker become icons on a minimap face. A MapCanvasController
 * on the panel holds the range settings and ties together the face, the icon group and the arrow
 * found among its children. Each marker gets an icon in that group, and frames then place, fade or
 * hide it by its distance from the player. The tests run frames before reading icons, and also
 * cover absent parts, duplicate controllers and objects that are switched off, destroyed or
 * replaced with their scene.
 */
#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "world/map_canvas_controller.h"
#include "world/map_marker.h"

namespace {

using game::MapCanvasController;
using game::MapMarker;

// Both arguments are spliced into JSON after an existing entry, so a non-empty one has to begin
// with a comma, as marker() and the field lists below do. The face is 200 wide, which gives the
// radius of 100 used in the expected positions.
std::string mapScene(const std::string& controllerFields, const std::string& markers) {
  return R"({"objects": [
    {"name": "Hero", "tag": "Player"},
    {"name": "Minicam"},
    {"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "Minimap", "components": [{"kind": "RectTransform", "sizeDelta": [200, 200]},
                                         {"kind": "MapCanvasController")" + controllerFields + R"(}],
       "children": [
        {"name": "Face", "components": [{"kind": "RectTransform", "sizeDelta": [200, 200]}, {"kind": "InnerMap"}],
         "children": [{"name": "Icons", "components": [{"kind": "RectTransform"}, {"kind": "MarkerGroup"}]}]},
        {"name": "Arrow", "components": [{"kind": "RectTransform", "sizeDelta": [20, 20]}, {"kind": "Image"}, {"kind": "MapArrow"}]}
      ]}]})" + markers + "]}";
}

std::string marker(const std::string& name, float x, float z) {
  return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [{"kind": "MapMarker", "markerSprite": "dot_red"}]})";
}

class MinimapTest : public testing_support::EngineTest {
 protected:
  MinimapTest() {
    game::registerWorldKinds(engine::Registry::global());
  }
  MapMarker& markerOf(const std::string& name) { return *object(name).getComponent<MapMarker>(); }
  engine::Image* icon(const std::string& name) { return markerOf(name).MarkerImage(); }
  // The position is read from the icon's own RectTransform and is relative to the centre of the
  // face, where the player is.
  engine::Vec2 iconPos(const std::string& name) {
    return icon(name)->object().getComponent<engine::RectTransform>()->anchoredPosition;
  }
};

TEST_F(MinimapTest, DefaultsPlaceInsideAndHideBeyondTheRange) {
  openScene(mapScene("", marker("Near", 9, 0) + marker("Far", 0, 11) + marker("Here", 0, 0)));
  ticks(2);
  float radius = 100.0f;  // half the face
  ASSERT_TRUE(markerOf("Near").isVisible());
  // Near is 9 away in a range of 10, so it sits at 0.9 of the usable radius: 0.9 * (100 - 1.625) =
  // 88.5375. Far, at 11, is out of range.
  EXPECT_NEAR(iconPos("Near").x, 0.9f * (radius - 6.5f / 4), 1e-3);
  EXPECT_NEAR(iconPos("Near").y, 0.0f, 1e-4);
  EXPECT_FALSE(markerOf("Far").isVisible());
  EXPECT_EQ(iconPos("Here"), engine::Vec2(0.0f));
  EXPECT_EQ(icon("Near")->object().name(), "Marker");
  EXPECT_EQ(icon("Near")->object().parent()->name(), "Icons");
}

TEST_F(MinimapTest, PinnedToTheRimWithOpacityWhenNotHiding) {
  openScene(mapScene(R"(, "hideOutOfRadius": false, "maxRadarDistance": 20)",
                     marker("Mid", 0, 15) + marker("Edge", -19.5f, 0) + marker("Gone", 21, 0)));
  ticks(2);
  float rim = 100.0f - 6.5f / 4;
  // Mid lies past the range of 10 but within the limit of 20, so it is held at the rim, 98.375
  // from the centre. World z becomes y on the map.
  EXPECT_NEAR(iconPos("Mid").y, rim, 1e-3);
  EXPECT_NEAR(icon("Mid")->color.a, 0.5f, 1e-5);
  // The sign is kept, so a marker to the west is pinned to the left rim. Even at 19.5, close to
  // the limit, it keeps an opacity of 0.3 instead of fading out.
  EXPECT_NEAR(iconPos("Edge").x, -rim, 1e-3);
  EXPECT_NEAR(icon("Edge")->color.a, 0.3f, 1e-5);
  // Past maxRadarDistance an icon is hidden even though hideOutOfRadius is off.
  EXPECT_FALSE(markerOf("Gone").isVisible());
}

TEST_F(MinimapTest, RadarOfNoRangeHidesInsteadOfDividingByZero) {
  openScene(mapScene(R"(, "radarDistance": 0)", marker("Any", 3, 3)));
  ticks(2);
  EXPECT_FALSE(markerOf("Any").isVisible());
}

TEST_F(MinimapTest, InactiveMarkerIsHidden) {
  openScene(mapScene("", marker("M", 2, 2)));
  ticks(2);
  EXPECT_TRUE(markerOf("M").isVisible());
  // This is the marker's own flag; the object itself stays active, unlike the test further down
  // that switches the object off.
  markerOf("M").isActive = false;
  ticks(1);
  EXPECT_FALSE(markerOf("M").isVisible());
}

TEST_F(MinimapTest, ArrowOrMapTurnsWithThePlayer) {
  openScene(mapScene("", ""));
  object("Hero").transform().setEulerAngles({0, 90, 0});
  ticks(2);
  // The arrow takes the negated yaw, and -90 reads back as 270. When the map turns instead, it
  // takes the yaw unchanged and the arrow rests at 0.
  EXPECT_NEAR(object("Arrow").transform().localEulerAngles().z, 270.0f, 1e-3);
  EXPECT_NEAR(object("Minimap").transform().localEulerAngles().z, 0.0f, 1e-3);
  // The map camera hangs 20 above the player and follows x and z, as the second position below
  // confirms.
  EXPECT_EQ(object("Minicam").transform().position(), engine::Vec3(0, 20, 0));

  MapCanvasController::Instance()->rotateMap = true;
  object("Hero").transform().setPosition({5, 0, -7});
  ticks(1);
  EXPECT_NEAR(object("Minimap").transform().localEulerAngles().z, 90.0f, 1e-3);
  EXPECT_NEAR(object("Arrow").transform().localEulerAngles().z, 0.0f, 1e-3);
  EXPECT_EQ(object("Minicam").transform().position(), engine::Vec3(5, 20, -7));
}

TEST_F(MinimapTest, NoControllerRemovesTheMarkedObjectAndMakesNoIcon) {
  openScene(R"({"objects": [{"name": "Hero", "tag": "Player"},
    {"name": "Lonely", "components": [{"kind": "MapMarker"}]}]})");
  ticks(2);
  // The whole marked object goes, not just its marker component.
  EXPECT_EQ(world().find("Lonely"), nullptr);
  EXPECT_EQ(world().find("Marker"), nullptr);
  EXPECT_EQ(eng().log().count(" Please, specify the marker sprite."), 1);
  EXPECT_GE(eng().log().countContaining("add the map panel to the canvas"), 1);
}

TEST_F(MinimapTest, MissingPartsAndTwoControllers) {
  openScene(R"({"objects": [{"name": "A", "components": [{"kind": "MapCanvasController"}]},
                            {"name": "B", "components": [{"kind": "MapCanvasController"}]}]})");
  // Each controller reports its own three missing parts while the scene opens, so every message
  // appears twice.
  EXPECT_EQ(eng().log().count("InnerMap component is missing from children"), 2);
  EXPECT_EQ(eng().log().count("MapArrow component is missing from children"), 2);
  EXPECT_EQ(eng().log().count("MerkerGroup component is missing. It must be a child of InnerMap"), 2);
  // With two controllers the choice is ambiguous, so none is returned and callers have to cope
  // with null.
  EXPECT_EQ(MapCanvasController::Instance(), nullptr);
  EXPECT_TRUE(eng().log().contains("You have more than one MapCanvasController in the scene."));
  ticks(3);  // no player, no parts: the steps skip rather than fail
}

// The icon hangs under the icon group and not under the marked object, so it doesn't switch off
// along with it and has to be hidden separately.
TEST_F(MinimapTest, SwitchedOffMarkerLeavesNoDotAndComesBack) {
  openScene(mapScene("", marker("M", 1, 1)));
  ticks(2);
  ASSERT_TRUE(markerOf("M").isVisible());
  object("M").setActive(false);  // a touched pickup
  ticks(1);
  EXPECT_FALSE(markerOf("M").isVisible());
  object("M").setActive(true);
  ticks(1);
  EXPECT_TRUE(markerOf("M").isVisible());
}

TEST_F(MinimapTest, DestroyedMarkerTakesItsIconAlong) {
  openScene(mapScene("", marker("M", 1, 1)));
  ticks(2);
  // Taken before the destroy, because the icon is reached through its marker. The reference turns
  // null once the object is gone, where a plain pointer would dangle.
  engine::ObjectRef iconObject = &icon("M")->object();
  object("M").destroy();
  ticks(1);
  EXPECT_EQ(iconObject.get(), nullptr);
}

TEST_F(MinimapTest, ControllerOfAGoneSceneIsFoundAgain) {
  openScene(mapScene("", ""));
  // Kept for its address alone; once the second scene is open this controller must not be used.
  MapCanvasController* first = MapCanvasController::Instance();
  openScene(mapScene("", ""));
  MapCanvasController* second = MapCanvasController::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
}

}  // namespace
