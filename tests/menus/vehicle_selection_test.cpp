// The vehicle choice, on a small scene with six entries.

#include <cmath>

#include "core/static_variables.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/image.h"
#include "engine/view/camera.h"
#include "menu_fixture.h"
#include "menus/on_off.h"
#include "menus/vehicle_selection1.h"

namespace {

using game::VehicleSelection1;

// `price4` is pasted into the JSON as raw text, so a caller can pass "-5" and get a malformed
// price in an otherwise valid scene. The same six objects E0 to E5 serve as both List and
// Car_Specs, and only E0 starts active.
std::string choiceScene(const std::string& price4 = "300") {
  return R"({"objects": [
    {"name": "Main Camera", "components": [{"kind": "Camera"}, {"kind": "AudioScript", "buttonClick": "click"}]},
    {"name": "ads200Coins", "components": [{"kind": "Image"}, {"kind": "Button"}]},
    {"name": "E0"}, {"name": "E1", "active": false}, {"name": "E2", "active": false}, {"name": "E3", "active": false},
    {"name": "E4", "active": false}, {"name": "E5", "active": false},
    {"name": "B1", "components": [{"kind": "Image", "fillAmount": 0}]}, {"name": "B2", "components": [{"kind": "Image", "fillAmount": 0}]},
    {"name": "B3", "components": [{"kind": "Image", "fillAmount": 0}]}, {"name": "B4", "components": [{"kind": "Image", "fillAmount": 0}]},
    {"name": "B5", "components": [{"kind": "Image", "fillAmount": 0}]},
    {"name": "Left"}, {"name": "Right"}, {"name": "Select"}, {"name": "Buy"}, {"name": "C2"}, {"name": "C3"}, {"name": "AdPanel"},
    {"name": "Loading"}, {"name": "Unlock", "active": false}, {"name": "Poor", "active": false},
    {"name": "Coins", "components": [{"kind": "Label"}]},
    {"name": "Choice", "components": [
      {"kind": "VehicleSelection1", "Character2Unlock": "C2", "Character3Unlock": "C3", "AdPanel": "AdPanel", "loadingScreen": "Loading",
       "leftButton": "Left", "rightButton": "Right", "selectButton": "Select", "totalEarningTxt": "Coins", "unlockDialog": "Unlock",
       "insuficientCash": "Poor", "buyBtn": "Buy", "List": ["E0", "E1", "E2", "E3", "E4", "E5"],
       "Vehicle2Price": 100, "Vehicle3Price": 200, "Vehicle4Price": )" + price4 + R"(, "Vehicle5Price": 400, "Vehicle6Price": 500,
       "Car_Specs": ["E0", "E1", "E2", "E3", "E4", "E5"], "Bar1": "B1", "bar2": "B2", "bar3": "B3", "bar4": "B4", "bar5": "B5"},
      {"kind": "OnOff"}]}
  ]})";
}

class VehicleSelectionTest : public menus_test::MenuTest {
 protected:
  void SetUp() override { openAs("CharacterSelection", choiceScene()); }
  VehicleSelection1& choice() { return *object("Choice").getComponent<VehicleSelection1>(); }
  // Steps with the arrow handlers instead of writing selectedVehicle, so each move goes through
  // the code a player would use. `entry` must be 0 to 5: steps past either end are ignored, so a
  // loop towards any other number would not finish.
  void goTo(int entry) {
    while (choice().selectedVehicle < entry) choice().RightButton();
    while (choice().selectedVehicle > entry) choice().LeftButton();
    // The frame runs even when the entry is already selected, and each bar that is still climbing
    // gains a hundredth in it.
    ticks(1);
  }
  // Bars count from 1 here, as in the object names, while a viewpoint's caps count from 0.
  float fill(int bar) { return object("B" + std::to_string(bar)).getComponent<engine::Image>()->fillAmount(); }
  engine::Transform& camera() { return object("Main Camera").transform(); }
};

TEST_F(VehicleSelectionTest, StartsAtTheFirstEntryWithItOwned) {
  EXPECT_EQ(prefs().getInt("Vehicle1"), 1);
  EXPECT_FALSE(on("Loading"));
  EXPECT_FALSE(on("AdPanel"));
  // The advert button's object may stay on; it is its Image component that is switched off.
  EXPECT_FALSE(object("ads200Coins").getComponent<engine::Image>()->enabled());
  EXPECT_TRUE(logged("analytics: CharacterSelection"));
}

// Entries 0 to 2 are the player's from the start; 3 to 5 are bought.
TEST_F(VehicleSelectionTest, ArrowsAndButtonsFollowPlaceAndOwnership) {
  struct Case {
    int entry;
    bool left, right, select;
  } cases[] = {{0, false, true, true}, {1, true, true, true},  {2, true, true, true},
               {3, true, true, false}, {4, true, true, false}, {5, true, false, false}};
  for (const Case& c : cases) {
    goTo(c.entry);
    EXPECT_EQ(on("Left"), c.left) << c.entry;
    EXPECT_EQ(on("Right"), c.right) << c.entry;
    EXPECT_EQ(on("Select"), c.select) << c.entry;
    // Buy and Select exclude each other, so one flag in the table covers both buttons and
    // isLocked. Entry 3, for example, has Select off, Buy on and isLocked true.
    EXPECT_EQ(on("Buy"), !c.select) << c.entry;
    EXPECT_EQ(choice().isLocked, !c.select) << c.entry;
    for (int e = 0; e < 6; ++e) EXPECT_EQ(on("E" + std::to_string(e)), e == c.entry) << "object of entry " << e;
    // C2 and C3 start active in the scene, so finding them off shows that the component hid them.
    EXPECT_FALSE(on("C2"));
    EXPECT_FALSE(on("C3"));
  }
}

TEST_F(VehicleSelectionTest, StepsThatWouldLeaveTheListAreIgnored) {
  choice().LeftButton();
  EXPECT_EQ(choice().selectedVehicle, 0);
  goTo(5);
  choice().RightButton();
  // The second press shows that the index does not creep past 5 when the arrow is pressed again at
  // the end.
  choice().RightButton();
  EXPECT_EQ(choice().selectedVehicle, 5);
  EXPECT_EQ(choice().BikeCount, 6);
}

TEST_F(VehicleSelectionTest, CameraGlidesToEachViewpointAndBarsFillToTheirCaps) {
  for (int entry = 0; entry < 5; ++entry) {
    SCOPED_TRACE(entry);
    goTo(entry);
    // The bars need under two seconds for a full climb, at 0.01 a frame and 60 frames a second.
    // The rest of the time lets the camera close in to within 0.01.
    seconds(12);
    auto view = VehicleSelection1::viewpoint(entry);
    ASSERT_TRUE(view);
    EXPECT_LT(glm::length(camera().position() - view->position), 0.01f);
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1
    // and only its size counts.
    EXPECT_GT(std::fabs(glm::dot(camera().rotation(), engine::fromEuler(view->rotation))), 0.9999f);
    for (int b = 0; b < 5; ++b) EXPECT_FLOAT_EQ(fill(b + 1), view->caps[b]) << "bar " << b + 1;
  }
  engine::Vec3 before = camera().position();
  goTo(5);
  seconds(2);
  EXPECT_EQ(camera().position(), before) << "entry 5 has no viewpoint";
  EXPECT_FLOAT_EQ(fill(1), 0.7f);
}

TEST_F(VehicleSelectionTest, BarsDropAtOnceAndClimbAHundredthAFrame) {
  goTo(2);
  // 180 frames allow a climb of 1.8, more than a full bar, so the bars have reached entry 2's caps
  // before the step down.
  seconds(3);
  goTo(1);  // the step and one frame
  for (auto [bar, cap] : {std::pair{1, 0.4f}, {2, 0.3f}, {3, 0.5f}, {4, 0.5f}, {5, 0.5f}}) EXPECT_FLOAT_EQ(fill(bar), cap);
  // Bar 3 stands at 0.5 from entry 1, so the single frame inside goTo brings it to 0.51 and the
  // next one to 0.52.
  goTo(2);
  EXPECT_NEAR(fill(3), 0.51f, 1e-5f);
  ticks(1);
  EXPECT_NEAR(fill(3), 0.52f, 1e-5f);
}

// Entries count from 0 but price fields and prefs count from 1, so entry 3 is Vehicle4, at 300. A
// balance equal to the price is enough and leaves 0.
TEST_F(VehicleSelectionTest, BuyingChargesTheExactPriceOnce) {
  goTo(3);
  prefs().setInt("ToatlEarning", 300);
  choice().BuyButton();
  EXPECT_TRUE(on("Unlock"));
  choice().yesButton();
  EXPECT_FALSE(on("Unlock"));
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 0);
  EXPECT_EQ(prefs().getInt("Vehicle4"), 1);
  ticks(1);
  EXPECT_TRUE(on("Select"));
  // The balance is topped up so that a second purchase would be affordable. A repeated charge
  // would leave 700.
  prefs().setInt("ToatlEarning", 1000);
  choice().yesButton();
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 1000) << "no charge for an owned entry";
}

TEST_F(VehicleSelectionTest, TooFewCoinsOpenTheDialogAndWriteNothing) {
  goTo(4);
  // One coin short of entry 4's price of 400.
  prefs().setInt("ToatlEarning", 399);
  choice().yesButton();
  EXPECT_TRUE(on("Poor"));
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 399);
  // hasKey tells a key that was never written from one stored as 0, which getInt alone could not
  // show.
  EXPECT_FALSE(prefs().hasKey("Vehicle5"));
  choice().OKButton();
  EXPECT_FALSE(on("Poor"));
}

TEST_F(VehicleSelectionTest, SelectStoresTheEntryAndLoadsTheMenuASecondLater) {
  // Entry 4 is not owned at the start, so its pref is set before goTo to make it selectable.
  prefs().setInt("Vehicle5", 1);
  goTo(4);
  choice().NextButton();
  EXPECT_TRUE(on("Loading"));
  // The two waits bracket the delay: nothing has loaded at 0.95 s, and the menu is there at 1.05
  // s.
  seconds(0.95);
  EXPECT_EQ(scene(), "CharacterSelection");
  seconds(0.1);
  EXPECT_EQ(scene(), "MainMenu");
  // The stored value is the index from 0, not the number in the pref name Vehicle5.
  EXPECT_EQ(prefs().getInt("v"), 4);
}

TEST_F(VehicleSelectionTest, SelectOnALockedEntryShowsNoLoadingScreen) {
  goTo(5);
  choice().NextButton();
  EXPECT_FALSE(on("Loading"));
  // Twice the delay of a successful select, so a load that was merely postponed would show up
  // here.
  seconds(2);
  EXPECT_EQ(scene(), "CharacterSelection");
  EXPECT_FALSE(prefs().hasKey("v"));
}

TEST_F(VehicleSelectionTest, HomeLeavesTheChoiceAsItWas) {
  // The stored entry differs from the one being viewed, so writing the viewed entry on the way out
  // would turn 2 into 1.
  prefs().setInt("v", 2);
  goTo(1);
  choice().HomeButton();
  ticks(1);
  EXPECT_EQ(scene(), "StartScene");
  EXPECT_EQ(prefs().getInt("v"), 2);
}

TEST_F(VehicleSelectionTest, SwitchedOffWithItsCouplingItStandsStill) {
  auto* onOff = object("Choice").getComponent<game::OnOff>();
  onOff->setEnabled(false);
  // The coupling acts within setEnabled itself, as no frame has run yet.
  EXPECT_FALSE(choice().enabled());
  prefs().setInt("ToatlEarning", 77);
  ticks(2);
  EXPECT_NE(object("Coins").getComponent<engine::Label>()->text, "77");
  onOff->setEnabled(true);
  ticks(1);
  EXPECT_EQ(object("Coins").getComponent<engine::Label>()->text, "77");
}

TEST_F(VehicleSelectionTest, ANegativePriceIsALoadErrorNamingTheField) {
  // Builds the list and opens it directly, because the test needs the returned status, with its
  // error text, from an open that must fail.
  eng().scenes().setBuildList({{"Bad", "", choiceScene("-5")}});
  auto s = eng().scenes().open("Bad");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("Vehicle4Price"), std::string::npos) << s.error();
  EXPECT_NE(s.error().find("0 or more"), std::string::npos) << s.error();
}

}  // namespace
