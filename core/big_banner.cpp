#include "core/big_banner.h"

#include "core/bannerad_show.h"

namespace game {

void BigBanner::onDisabled() {
  hideBanner();
  schedule("TopBanner", 0.2);
}

}  // namespace game
