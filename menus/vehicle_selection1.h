#pragma once
// The vehicle choice ("CharacterSelection"): one entry shown at a time, the
// main camera gliding to its viewpoint and five stat bars filling to its
// values; entries 3 to 5 are bought with coins; the select button stores the
// entry as "v" and opens "MainMenu" a second later.

#include <array>
#include <optional>
#include <vector>

#include "core/audio_script.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

// A coin price from the scene: never negative.
struct Price {
  int32_t value = 0;
};

class VehicleSelection1 : public engine::Component {
 public:
  static void describe(engine::KindBuilder<VehicleSelection1>& k);
  static inline engine::Ref<VehicleSelection1> inst;
  static constexpr int kMaxEntries = 6;
  static constexpr double kSelectDelay = 1.0;  // seconds from the press to the load
  static constexpr float kBarGrowth = 0.01f;   // fill per frame, not per second

  // Where the camera goes and how full the bars get for one entry.
  struct Viewpoint {
    engine::Vec3 position;
    engine::Vec3 rotation;  // Euler angles, degrees
    float rateTimesDt;      // interpolation factor per frame, in frame times
    std::array<float, 5> caps;
  };
  // By entry; entry 5 has none: the camera and the bars stay.
  static std::optional<Viewpoint> viewpoint(int32_t entry);
  // "Vehicle1" to "Vehicle6".
  static const char* ownedKey(int32_t entry);
  bool owned(int32_t entry) const;

  engine::ObjectRef Character2Unlock, Character3Unlock;
  engine::ObjectRef AdPanel;
  engine::ObjectRef loadingScreen;
  engine::ObjectRef leftButton, rightButton;
  engine::ObjectRef selectButton;
  engine::Ref<engine::Label> totalEarningTxt;
  engine::ObjectRef unlockDialog;
  engine::ObjectRef insuficientCash;
  bool isLocked = false;
  engine::ObjectRef buyBtn;
  std::vector<engine::ObjectRef> List;
  Price Vehicle2Price, Vehicle3Price, Vehicle4Price, Vehicle5Price, Vehicle6Price;
  int32_t selectedVehicle = 0;
  int32_t BikeCount = 1;
  std::vector<engine::ObjectRef> Car_Specs;
  engine::Ref<engine::Image> Bar1, bar2, bar3, bar4, bar5;
  engine::Ref<AudioScript> mAudioScript;

  void LeftButton();
  void RightButton();
  void BuyButton();
  void yesButton();
  void noButton();
  void OKButton();
  void NextButton();
  void HomeButton();
  void VideoAd();
  void WatchAdToChar2Unlock();
  void WatchAdToChar3Unlock();
  void AddCoins();
  void UnlockedChar2();
  void unlockedChar3();
  void Select();

 protected:
  void wake() override;
  void start() override;
  void frameStep() override;

 private:
  int32_t entryCount() const { return static_cast<int32_t>(List.size()); }
  int32_t price(int32_t entry) const;
  void step(int32_t by);
  void arrows();
  void lockStep();
  void glide();
};

}  // namespace game
