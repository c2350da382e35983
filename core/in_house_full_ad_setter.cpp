/*
 * Registers the panel reference as a field; the fitting itself is done by start in the header.
 */
#include "core/in_house_full_ad_setter.h"

#include "engine/scene/registry.h"

namespace game {

void InHouseFullAdSetter::describe(engine::KindBuilder<InHouseFullAdSetter>& k) { k.field("ad", &InHouseFullAdSetter::ad); }

}  // namespace game
