#pragma once
// The rooster choice of "PlayerSelection": fifteen country roosters (500
// coins the first time each is taken), an accessory shop of nine pieces
// worn on the rooster, a three-step hint (flags, then shop, then play), and
// play or home.

#include <cstdint>
#include <string>
#include <vector>

#include "core/audio_script.h"
#include "core/counter.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "fight/rooster_materials.h"

namespace game {

class PlayerRoosterSelection : public engine::Component {
 public:
  static void describe(engine::KindBuilder<PlayerRoosterSelection>& k);

  engine::Ref<engine::Label> totalEarningTxt;
  engine::Ref<engine::Label> TexturePrice;
  int32_t selectedRooster = 0;  // what play stores as "PlayerRooster"
  engine::ObjectRef loading;
  engine::ObjectRef shopbutton;
  engine::ObjectRef playbutton;
  engine::ObjectRef Player;  // the rooster model, with its skin
  std::string myMaterial;    // the material a country button put on last; empty: none
  engine::ObjectRef buydialogue;
  engine::ObjectRef insufffdialogue;
  engine::ObjectRef insufficientshopdialogue;
  engine::ObjectRef shopdialogue;
  engine::ObjectRef cap, rightchanchan, leftchanchan, helmet, helmetwithhairs, shirt, rightmughalshoe,
      rightcasualshow, leftmughalshoe, leftcasualshoe, redhaar, jewellery;
  engine::Ref<engine::Animator> animator;  // the rooster's
  engine::Ref<AudioScript> mAudioScript;
  engine::Ref<Counter> _counter;
  engine::Ref<engine::Button> watchadd;
  std::vector<int32_t> TexturePricee;  // price texts the buy dialog may show
  std::vector<engine::ObjectRef> FlagsAnims;

  // One handler per row of RoosterMaterials.
  void chooseCountry(const CountryRooster& country);
  void BuyCoinsOkButton();
  void AddDialouge();
  void WatchAd();
  void InsuffOkButton();
  void Shop();
  // One handler per accessory: "Cap", "Helmet", "Helmetwithhairs",
  // "CasualShoes", "RedHaar", "Jewellery", "footRings", "Shirt", "Mughalshoes".
  void accessory(std::string_view handler);
  void InsuffShopOk();
  void SelectPlayer();
  void NextScene();
  void HomeButton();

 protected:
  void start() override;
  void frameStep() override;

 private:
  void applyMaterial(std::string_view name);
  void setActive(const engine::ObjectRef& ref, bool on, const char* field);
};

}  // namespace game
